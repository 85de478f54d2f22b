// play_sprites_test.cpp -- the playfield's masked drawing gives draw_sprite's and draw_sprite_h_flip's pixels
#include "play_common.h"

#include "game/sprites.h"

#include <cstdint>
#include <cstring>

namespace {

// A picture with irregular holes (colour 0) from a fixed generator.
BITMAP* speckled(int w, int h, uint32_t seed) {
    // Checks that game::masked_draw paints exactly the pixels of the library's draw_sprite, or of
    // draw_sprite_h_flip when mirrored. speckled fills a picture from a seeded generator and
    // leaves colour-0 holes, and same compares two bitmaps row by row. The test draws each
    // combination of width, height, position, clip and mirroring onto two copies of one background
    // and reports every case that differs.
    BITMAP* b = create_bitmap(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int v = static_cast<int>(seed >> 24);
            // v is the top byte of the seed, 0 to 255; values under 100 become 0, so about 39% of
            // the pixels are holes.
            putpixel(b, x, y, v < 100 ? 0 : v);
        }
    return b;
}

bool same(BITMAP* a, BITMAP* b) {
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(a->line[y], b->line[y], a->w) != 0) return false;
    return true;
}

TEST_F(Play, MaskedDrawMatchesTheLibraryAtEverySizeAndClipping) {
    BITMAP* background = speckled(100, 60, 99);
    BITMAP* ours = create_bitmap(100, 60);
    BITMAP* theirs = create_bitmap(100, 60);
    int cases = 0, differing = 0;
    for (int w : {1, 5, 8, 9, 15, 16, 17, 24, 30, 31, 32, 33, 44, 65})
        for (int h : {1, 7, 30}) {
            BITMAP* picture = speckled(w, h, static_cast<uint32_t>(w * 31 + h));
            // Positions from -70 to 100 and from -35 to 60 put pictures wholly off the bitmap,
            // partly past each edge, and wholly inside.
            for (int clip = 0; clip < 2; ++clip)
                for (int x : {-70, -40, -3, 0, 7, 50, 84, 90, 99, 100})
                    for (int y : {-35, -2, 0, 10, 55, 59, 60})
                        for (int mirrored = 0; mirrored < 2; ++mirrored) {
                            // Both copies restart from the background, so each case sees only its
                            // own drawing.
                            blit(background, ours, 0, 0, 0, 0, 100, 60);
                            blit(background, theirs, 0, 0, 0, 0, 100, 60);
                            // A clip rectangle stays on a bitmap between cases, so the unclipped
                            // case must set it back to the whole 100 x 60.
                            if (clip == 1) {
                                set_clip_rect(ours, 3, 4, 80, 50);
                                set_clip_rect(theirs, 3, 4, 80, 50);
                            } else {
                                set_clip_rect(ours, 0, 0, 99, 59);
                                set_clip_rect(theirs, 0, 0, 99, 59);
                            }
                            game::masked_draw(ours, picture, x, y, mirrored == 1);
                            if (mirrored == 1)
                                draw_sprite_h_flip(theirs, picture, x, y);
                            else
                                draw_sprite(theirs, picture, x, y);
                            ++cases;
                            if (!same(ours, theirs)) {
                                ++differing;
                                ADD_FAILURE() << w << "x" << h << " at " << x << "," << y << " mirrored " << mirrored
                                              << " clip " << clip;
                            }
                        }
            destroy_bitmap(picture);
        }
    EXPECT_EQ(differing, 0) << "of " << cases;
    destroy_bitmap(background);
    destroy_bitmap(ours);
    destroy_bitmap(theirs);
}

}  // namespace
