// platform_presenter_test.cpp -- the scaled presentation, pixel for pixel, and the pointer's native position
#include "platform/layout.h"
#include "platform/presenter.h"
#include "tests/support/allegro_env.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using platform::Layout;

// Widens a 0..63 palette component to 0..255 by shifting it left two bits and copying its top two
// bits below: 63 gives 255, 32 gives 130, 0 gives 0. It never gives 1, 2 or 3.
int eight(int c) { return (c << 2) | (c >> 4); }

// A native picture whose every pixel differs from its neighbours, and a palette with distinct colours.
class Presentation : public testing::Test {
protected:
    // Horizontal neighbours differ by 7 and vertical ones by 13, so adjacent indices never match.
    // Red and blue come from the index's low six bits and green from bits 2 to 7, so all 256
    // palette colours differ.
    void SetUp() override {
        test_env::library();
        native = create_bitmap_ex(8, 320, 200);
        for (int y = 0; y < native->h; ++y)
            for (int x = 0; x < native->w; ++x) native->line[y][x] = static_cast<unsigned char>((x * 7 + y * 13) & 255);
        for (int i = 0; i < 256; ++i) palette[i] = RGB{static_cast<unsigned char>(i & 63),
                                                       static_cast<unsigned char>((i >> 2) & 63),
                                                       static_cast<unsigned char>(63 - (i & 63)), 0};
    }
    // Tests that free the target themselves set it to null, so it is not freed twice.
    void TearDown() override {
        destroy_bitmap(native);
        if (target) destroy_bitmap(target);
    }
    // A target filled with a colour no palette entry shows, so unwritten pixels stand out.
    void make_target(int w, int h) {
        target = create_bitmap_ex(32, w, h);
        clear_to_color(target, makecol32(1, 2, 3));
    }
    // x and y must lie inside the target; each row is read as 32-bit words.
    std::uint32_t at(int x, int y) const { return reinterpret_cast<const std::uint32_t*>(target->line[y])[x]; }
    // Entry 5 of the test palette, (5, 1, 58), gives (20, 4, 235).
    std::uint32_t expected(const PALETTE pal, int index) const {
        return static_cast<std::uint32_t>(makecol32(eight(pal[index].r), eight(pal[index].g), eight(pal[index].b)));
    }
    // Every target pixel of the picture is its native pixel's colour; returns the first mismatch's text.
    std::string compare(const PALETTE pal, const Layout& l) const {
        // Maps each pixel of the picture at (l.x, l.y) back to native (x / scale, y / scale): at
        // scale 3, picture pixel (7, 4) must show native (2, 1). The border is not checked here.
        for (int y = 0; y < native->h * l.scale; ++y)
            for (int x = 0; x < native->w * l.scale; ++x)
                if (at(l.x + x, l.y + y) != expected(pal, native->line[y / l.scale][x / l.scale]))
                    return "target (" + std::to_string(l.x + x) + ", " + std::to_string(l.y + y) + ")";
        return "";
    }

    BITMAP* native = nullptr;
    BITMAP* target = nullptr;
    PALETTE palette;
    platform::Presenter presenter;
};

// Each target is exactly the picture's size with no offset, so compare covers all of it.
TEST_F(Presentation, EveryNativePixelBecomesAScaleByScaleBlock) {
    for (int scale : {1, 2, 3, 4}) {
        SCOPED_TRACE(scale);
        make_target(320 * scale, 200 * scale);
        // Each scale starts from the presenter's reset state, not from what the previous scale
        // left.
        presenter.reset();
        const Layout l{320 * scale, 200 * scale, scale, 0, 0, false};
        presenter.present(*native, palette, *target, l);
        EXPECT_EQ(compare(palette, l), "");
        // Nulled so TearDown does not free it again.
        destroy_bitmap(target);
        target = nullptr;
    }
}

// Switches palettes and back on one target: colours kept from an earlier present would fail the
// second or third compare.
TEST_F(Presentation, APaletteChangeShowsInTheNextPresent) {
    make_target(640, 400);
    const Layout l{640, 400, 2, 0, 0, false};
    presenter.present(*native, palette, *target, l);
    PALETTE other;
    for (int i = 0; i < 256; ++i) other[i] = RGB{0, 0, static_cast<unsigned char>(i & 63), 0};
    presenter.present(*native, other, *target, l);
    EXPECT_EQ(compare(other, l), "");
    presenter.present(*native, palette, *target, l);
    EXPECT_EQ(compare(palette, l), "");
}

TEST_F(Presentation, FullScreenCentresThePictureOnBlack) {
    make_target(1000, 700);
    // The 960 by 600 picture is centred: (1000 - 960) / 2 = 20 and (700 - 600) / 2 = 50.
    const Layout l{1000, 700, 3, 20, 50, true};
    presenter.present(*native, palette, *target, l);
    EXPECT_EQ(compare(palette, l), "");
    // The target starts non-black, so any border pixel left unwritten counts as wrong.
    int wrong = 0;
    for (int y = 0; y < target->h; ++y)
        for (int x = 0; x < target->w; ++x) {
            const bool inside = x >= 20 && x < 20 + 960 && y >= 50 && y < 50 + 600;
            if (!inside && at(x, y) != 0) ++wrong;
        }
    EXPECT_EQ(wrong, 0) << "border pixels that are not black";
}

TEST_F(Presentation, ThePointerIsDrawnInNativePixelsOverThePicture) {
    // Index 0 lets the picture show through, as the expected colours below assume.
    BITMAP* arrow = create_bitmap_ex(8, 3, 2);
    const unsigned char shape[2][3] = {{5, 0, 6}, {0, 7, 0}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) arrow->line[y][x] = shape[y][x];
    make_target(640, 400);
    const Layout l{640, 400, 2, 0, 0, false};
    const platform::Pointer pointer{arrow, 318, 10};   // runs one pixel past the right edge
    presenter.present(*native, palette, *target, l, &pointer);
    // Covers a margin around the pointer, so the pixels beside it must keep the picture's colour.
    for (int y = 9; y < 13; ++y)
        for (int x = 316; x < 320; ++x) {
            int colour = native->line[y][x];
            const int sx = x - 318, sy = y - 10;
            if (sx >= 0 && sx < 3 && sy >= 0 && sy < 2 && shape[sy][sx] != 0) colour = shape[sy][sx];
            // Each native pixel is a 2 by 2 block; k gives offsets (0,0), (1,0), (0,1) and (1,1).
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(at(x * 2 + k % 2, y * 2 + k / 2), expected(palette, colour)) << x << "," << y;
        }
    destroy_bitmap(arrow);
}

// The editor's hit areas keep their native edges at scale 2: x 400/401 and 429/430 are where the menu
// column and the scroll arrows begin and end.
TEST(PointerPosition, NativeEdgesLandWhereTheyDoAtScaleOne) {
    const Layout window{1280, 960, 2, 0, 0, false};
    const struct {
        int window_x, native_x;
    } edges[] = {{799, 399}, {800, 400}, {801, 400}, {802, 401}, {859, 429}, {860, 430}, {861, 430}, {1279, 639}};
    for (const auto& e : edges) EXPECT_EQ(platform::native_position(window, 640, 480, e.window_x, 0).x, e.native_x) << e.window_x;
    // At scale one, window and native positions coincide, so 2x at scale 2 must give the same
    // column.
    const Layout one{640, 480, 1, 0, 0, false};
    for (int x : {400, 401, 429, 430})
        EXPECT_EQ(platform::native_position(window, 640, 480, 2 * x, 0).x,
                  platform::native_position(one, 640, 480, x, 0).x);
}

TEST(PointerPosition, FullScreenTakesOffTheBorderAndHoldsThePointerInside) {
    // The border widths are (1920 - 1280) / 2 = 320 and (1080 - 960) / 2 = 60. They are taken off
    // before halving.
    const Layout full{1920, 1080, 2, 320, 60, true};
    EXPECT_EQ(platform::native_position(full, 640, 480, 320, 60).x, 0);
    EXPECT_EQ(platform::native_position(full, 640, 480, 321, 61).y, 0);
    EXPECT_EQ(platform::native_position(full, 640, 480, 322, 62).x, 1);
    EXPECT_EQ(platform::native_position(full, 640, 480, 319, 59).x, 0);    // in the border: held at the edge
    EXPECT_EQ(platform::native_position(full, 640, 480, 0, 0).y, 0);
    // (1919 - 320) / 2 = 799 and (1079 - 60) / 2 = 509 lie past the picture, so they are held at
    // 639 and 479.
    EXPECT_EQ(platform::native_position(full, 640, 480, 1919, 1079).x, 639);
    EXPECT_EQ(platform::native_position(full, 640, 480, 1919, 1079).y, 479);
}

}  // namespace
