// datafile_art_test.cpp -- the built pictures read the way play needs: enemies facing, water, the backdrop's join
#include "game/state.h"  // each enemy type's first sprite (nme2)
#include "level/catalogue.h"
#include "tests/unit/built_datafile.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

namespace obj = level::obj;
using built::BuiltDatafile;
using built::ink_rows;


// How far the weight of a picture's drawn pixels in rows `top`..`bottom` lies from the middle of all
// its drawn columns: below 0 to the left, above 0 to the right.
double lean(BITMAP* b, int top, int bottom) {
    int lo = b->w, hi = -1, n = 0;
    double sum = 0;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x)
            if (getpixel(b, x, y) != 0) {
                lo = std::min(lo, x), hi = std::max(hi, x);
                if (y >= top && y <= bottom) sum += x, ++n;
            }
    return n ? sum / n - (lo + hi) / 2.0 : 0;
}

TEST_F(BuiltDatafile, EnemyPicturesFaceLeftAsStored) {
    // The club kills a hero facing right meets an enemy drawn as stored, and one facing left meets a
    // mirrored one: face to face only if every stored enemy picture looks left, its weight ahead.
    std::vector<int> frames = {obj::type2_enemy};
    for (int i = obj::enemy_first; i <= obj::enemy_last; ++i) frames.push_back(i);
    for (int f : frames) {
        BITMAP* b = bmp(f);
        const std::vector<int> rows = ink_rows(b);
        ASSERT_FALSE(rows.empty()) << "enemy picture " << f;
        // The whole body leans ahead, or the upper half does, where the head is.
        const double body = lean(b, 0, b->h), head = lean(b, rows.front(), (rows.front() + rows.back()) / 2);
        EXPECT_TRUE(body < -0.5 || head < -1.0) << "enemy picture " << f << ": body leans " << body << ", head " << head;
    }
}

TEST_F(BuiltDatafile, WaterFramesFillTheirCellEdgeToEdge) {
    // Drawn masked, a transparent pixel would let the sky through a pool, however deep.
    for (int f : {obj::water_a, obj::water_b}) {
        int holes = 0;
        for (int y = 0; y < bmp(f)->h; ++y)
            for (int x = 0; x < bmp(f)->w; ++x) holes += getpixel(bmp(f), x, y) == 0;
        EXPECT_EQ(holes, 0) << "water frame " << f;
    }
}

struct Rgb6 {
    double r, g, b;
};

double distance(const Rgb6& a, const Rgb6& b) { return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)); }

TEST_F(BuiltDatafile, EnemiesStandOutFromEveryBackdropColour) {
    // An enemy's body, its average colour, must differ from every colour that makes up a noticeable
    // part of each level's backdrop: the sky's blue bands as the game sets them, and the picture drawn
    // over them.
    const RGB* pal6 = pal(obj::game_palette);
    auto colour = [&](int i) {
        if (i >= 192 && i <= 254) return Rgb6{0, 0, double((255 - i) & 63)};  // the sky ramp
        return Rgb6{double(pal6[i].r), double(pal6[i].g), double(pal6[i].b)};
    };
    for (int backdrop : {obj::backdrop, obj::backdrop_level2, obj::backdrop_level3}) {
        BITMAP* back = bmp(backdrop);
        std::vector<int> count(256, 0);
        for (int y = 0; y < back->h; ++y)
            for (int x = 0; x < back->w; ++x) ++count[size_t(getpixel(back, x, y))];
        if (backdrop == obj::backdrop)
            for (int i = 192; i <= 249; ++i) count[size_t(i)] = back->w * 4;  // the bands the picture leaves bare
        const int noticeable = back->w * back->h / 100;
        for (int t = 0; t < game::enemy_types; ++t) {
            BITMAP* e = bmp(game::nme2[size_t(t)]);
            Rgb6 sum{0, 0, 0};
            int n = 0;
            for (int y = 0; y < e->h; ++y)
                for (int x = 0; x < e->w; ++x) {
                    const int p = getpixel(e, x, y);
                    if (p == 0) continue;
                    const Rgb6 c = colour(p);
                    sum.r += c.r, sum.g += c.g, sum.b += c.b, ++n;
                }
            const Rgb6 body{sum.r / n, sum.g / n, sum.b / n};
            for (int i = 1; i < 256; ++i)
                if (count[size_t(i)] >= noticeable) {
                    EXPECT_GE(distance(body, colour(i)), 10.0) << "enemy type " << t << " against colour " << i << " of backdrop " << backdrop;
                }
        }
    }
}

TEST_F(BuiltDatafile, TheHerosClubHeadStaysOffHisFace) {
    // The club's stone head is the only stone-coloured part of the hero, and his eye the only grey
    // pixel; the face lies around the eye: from 3 columns behind it to 2 ahead, its row to 4 below.
    // Checked in the frames of a jump and its fall, which show for most of every jump, and standing.
    const int stone_first = 112, stone_last = 127, grey_first = 1, grey_last = 15;
    for (int f : {53, 54, 55, obj::hero_fall, 58, obj::hero_stand}) {
        BITMAP* b = bmp(f);
        int eye_x = -1, eye_y = -1;
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x)
                if (const int p = getpixel(b, x, y); p >= grey_first && p <= grey_last) eye_x = x, eye_y = y;
        ASSERT_GE(eye_x, 0) << "hero frame " << f << " has no eye";
        int on_face = 0;
        for (int y = eye_y; y <= eye_y + 4; ++y)
            for (int x = eye_x - 3; x <= eye_x + 2; ++x)
                if (const int p = getpixel(b, x, y); p >= stone_first && p <= stone_last) ++on_face;
        EXPECT_EQ(on_face, 0) << "hero frame " << f << ": the club head over his face";
    }
}

TEST_F(BuiltDatafile, TheBonusChestDropsClearOfItsText) {
    // The level exit drops the bonus picture at x 78 from the top while "Bonus 1000" stands at the
    // top left, over the picture: the picture's ink must start a few pixels right of the text's end.
    const int text_end = text_length(font_obj(obj::font_large), "Bonus 1000");
    const int clear_from = text_end + 4 - 78;  // the picture's first column that may hold ink
    BITMAP* b = bmp(obj::bonus_picture);
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < clear_from; ++x) ASSERT_EQ(getpixel(b, x, y), 0) << "bonus picture at (" << x << ", " << y << ")";
}

// How far apart two columns of the backdrop look as the game shows it (over the sky's bands): the
// sum over the rows of the difference in brightness.
double columns_apart(BITMAP* b, const RGB* pal6, int xa, int xb) {
    auto bright = [&](int x, int y) {
        const int p = getpixel(b, x, y);
        if (p == 0) return double((255 - (192 + (y + 14) / 4)) & 63);  // the band the game paints behind
        return double(pal6[p].r + pal6[p].g + pal6[p].b);
    };
    double d = 0;
    for (int y = 0; y < b->h; ++y) d += std::abs(bright(xa, y) - bright(xb, y));
    return d;
}

TEST_F(BuiltDatafile, BackdropHasNoSeamNorAtItsEdges) {
    // A seam is a shade that flips from one column to the next down a whole mountainside (a bright
    // step of about 40 over 80 rows); a steep ridge against the sky changes as much over a few dozen
    // rows only. Columns 799 and 0, which the picture's wrap puts side by side, are held to the same.
    constexpr double seam = 2000;
    BITMAP* back = bmp(obj::backdrop);
    const RGB* pal6 = pal(obj::game_palette);
    for (int x = 0; x < back->w; ++x) {
        const int next = (x + 1) % back->w;
        EXPECT_LT(columns_apart(back, pal6, x, next), seam) << "between columns " << x << " and " << next;
    }
}

TEST_F(BuiltDatafile, TitleStripSlidesOverATrackOfItsOwnLook) {
    // At the left end of its travel the strip leaves up to 51 columns of the picture under it bare
    // (drawn at y 170, 29 rows): there the picture shows the strip's empty band, not ground.
    BITMAP *back = bmp(obj::title_background), *strip = bmp(obj::title_strip);
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x <= 51; ++x)
            ASSERT_EQ(getpixel(back, x, 170 + y), getpixel(strip, strip->w - 1, y)) << "title picture at (" << x << ", " << 170 + y << ")";
}

}  // namespace
