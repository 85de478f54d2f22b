// game_screens_test.cpp -- the title screen's motion and keys, the credits' fire, and the play palette
#include "game/credits.h"
#include "game/state.h"
#include "game/tick.h"
#include "game/title.h"
#include "level/geometry.h"
#include "tests/support/allegro_env.h"
#include "tests/support/recording_platform.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace game;

namespace {

class Screens : public ::testing::Test {
protected:
    void SetUp() override {
        program.data = test_env::start();
        // The bitmap is made only when missing, so every test shares one program.s and reads what
        // draw_title left in it.
        if (!program.s) program.s = create_bitmap(level::playfield_w, level::playfield_h);
        recording::reset();
        // key is a global array, and it is cleared both here and in TearDown, so a key held by one
        // test cannot end the next title or credits run on its first frame.
        clear_key_array();
    }
    void TearDown() override { clear_key_array(); }
    static void clear_key_array() {
        for (int k = 0; k < KEY_MAX; ++k) key[k] = 0;
    }
};

}  // namespace

// From (0,200) a goes to (1,201) and back to (2,200), so ay turns one past 200; b's two
// coordinates both turn at once, at 201 and 151.
TEST(TitleMotion, FirstFramesAndTurningPoints) {
    TitleMotion m;
    const int a[3][2] = {{0, 200}, {1, 201}, {2, 200}};
    const int b[3][2] = {{200, 150}, {201, 151}, {200, 150}};
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(m.ax, a[f][0]);
        EXPECT_EQ(m.ay, a[f][1]);
        EXPECT_EQ(m.bx, b[f][0]);
        EXPECT_EQ(m.by, b[f][1]);
        m.step();
    }
    // Over a long run each coordinate passes its limit by one before it turns.
    TitleMotion r;
    // Each minimum and maximum starts at the start position, so a coordinate that never moves
    // beyond its start still reports that start.
    int min_ax = 0, max_ax = 0, min_ay = 200, max_ay = 200, min_bx = 200, max_bx = 200, min_by = 150, max_by = 150;
    int bx_at_201 = 0;
    for (int f = 0; f < 5000; ++f) {
        r.step();
        min_ax = std::min(min_ax, r.ax), max_ax = std::max(max_ax, r.ax);
        min_ay = std::min(min_ay, r.ay), max_ay = std::max(max_ay, r.ay);
        min_bx = std::min(min_bx, r.bx), max_bx = std::max(max_bx, r.bx);
        min_by = std::min(min_by, r.by), max_by = std::max(max_by, r.by);
        bx_at_201 += r.bx == 201;
    }
    // ax runs from -51 to 151, one past each of its limits, -50 and 150.
    EXPECT_EQ(min_ax, -51);
    EXPECT_EQ(max_ax, 151);
    EXPECT_EQ(min_ay, -1);
    EXPECT_EQ(max_ay, 201);
    EXPECT_EQ(min_bx, -1);
    EXPECT_EQ(max_bx, 201);  // only once, from the start at 200
    EXPECT_EQ(bx_at_201, 1);
    EXPECT_EQ(min_by, -1);
    EXPECT_EQ(max_by, 151);
}

// ax climbs from 0 to 151 in 151 steps, falls to -51 in 202 and climbs back to 0 in 51: 151 + 202
// + 51 = 404 frames, when it is moving right again.
TEST(TitleMotion, StripWindowRepeatsEvery404Frames) {
    TitleMotion m;
    for (int f = 0; f < 404; ++f) m.step();
    EXPECT_EQ(m.ax, 0);
    EXPECT_EQ(m.step_ax, 1);
}

// The keys are already held when intro starts, so it ends after one frame: kp is 1 for S alone and
// 2 whenever Esc is held, S or not.
TEST_F(Screens, TitleEndsAfterTheFirstFrameWithAKeyHeldAndEscBeatsS) {
    struct Case {
        bool s, esc;
        int kp;
    };
    for (const Case& c : {Case{true, false, 1}, Case{false, true, 2}, Case{true, true, 2}}) {
        recording::reset();
        key[KEY_S] = c.s;
        key[KEY_ESC] = c.esc;
        intro();
        EXPECT_EQ(program.kp, c.kp);
        // One retrace for the title palette, one for the single frame, one for the play palette.
        EXPECT_EQ(recording::log.retraces, 3);
        // In every case intro starts entry 513 of the data file at MIDI volume 70.
        EXPECT_EQ(recording::log.music, std::vector<int>{513});
        EXPECT_EQ(recording::log.midi_volume, 70);
    }
}

TEST_F(Screens, TitleRunsUntilAKeyAndLeavesTheLastRowAndColumnsBlack) {
    // The screen is filled with 7 first, so a pixel that intro never paints reads 7, not 0.
    clear_to_color(screen, 7);
    int frames = 0;
    // n counts the retraces awaited so far; the first belongs to the title palette, not to a
    // frame.
    recording::on_retrace = [&](int n) {
        if (n == 1) return;  // the title palette's retrace
        ++frames;
        // The key is set during the 30th frame's wait, so intro stops after that frame and the
        // play palette's wait makes 31.
        if (frames == 30) key[KEY_S] = 1;
    };
    intro();
    EXPECT_EQ(program.kp, 1);
    EXPECT_EQ(frames, 31);  // 30 frames, then the play palette's wait
    for (int y = 0; y < 200; ++y) {
        ASSERT_EQ(getpixel(screen, 318, y), 0);
        ASSERT_EQ(getpixel(screen, 319, y), 0);
    }
    for (int x = 0; x < 320; ++x) ASSERT_EQ(getpixel(screen, x, 199), 0);
}

TEST_F(Screens, TitleFrameShowsTheBackgroundStripAndSprites) {
    // Reference drawing by hand for a frame with the strip's window partly left of its start.
    TitleMotion m;
    m.ax = -30;
    m.ay = 20;
    m.bx = 100;
    m.by = 40;
    // draw_title composes into program.s only; the reference below is compared over the same 318 x
    // 199.
    draw_title(m);
    BITMAP* want = create_bitmap(level::playfield_w, level::playfield_h);
    clear_to_color(want, 0);
    // The drawing order is background, then sprite a at (ax, ay), here partly off the left edge,
    // then sprite b, then the strip over all of them in rows 170 to 198.
    blit(static_cast<BITMAP*>(program.data[514].dat), want, 0, 0, 0, 0, 318, 199);
    draw_sprite(want, static_cast<BITMAP*>(program.data[515].dat), -30, 20);
    draw_sprite(want, static_cast<BITMAP*>(program.data[516].dat), 100, 40);
    BITMAP* strip = static_cast<BITMAP*>(program.data[539].dat);
    blit(strip, want, 0, 0, 30, 170, 290, 29);  // from x = 30 on; the background stays left of it
    int differing = 0;
    for (int y = 0; y < 199; ++y)
        for (int x = 0; x < 318; ++x) differing += getpixel(program.s, x, y) != getpixel(want, x, y);
    EXPECT_EQ(differing, 0);
    destroy_bitmap(want);
}

TEST_F(Screens, PlayPaletteIsTheGamePaletteWithABlueRamp) {
    apply_play_palette();
    PALETTE now;
    get_palette(now);
    // Entry 138 of the data file is read as 256 RGB entries, the palette that play uses outside
    // the ramp.
    const RGB* game_pal = static_cast<RGB*>(program.data[138].dat);
    for (int i = 0; i < 256; ++i) {
        SCOPED_TRACE(i);
        // For entries 192 to 254 blue runs from 63 down to 1 with red and green 0; entry 255 keeps
        // the game palette.
        if (i >= 192 && i <= 254) {
            EXPECT_EQ(now[i].r, 0);
            EXPECT_EQ(now[i].g, 0);
            EXPECT_EQ(now[i].b, 255 - i);
        } else {
            EXPECT_EQ(now[i].r, game_pal[i].r);
            EXPECT_EQ(now[i].g, game_pal[i].g);
            EXPECT_EQ(now[i].b, game_pal[i].b);
        }
    }
}

// Each hot spot adds 20 minus its distance from a column, so a spot at 5 gives 20 at 5, 15 at 0
// and 1 at 24; ten spots at 100 add 200, held to 192, and 10 x 10 = 100 at 90.
TEST(Fire, BottomRowTrianglesAreCutAtTheEdgesAndHeldTo192) {
    std::array<uint8_t, fire_width> row;
    // The lambda fills the front of the global hotspot array, repeating each column count times,
    // then builds one bottom row 320 wide.
    auto heat_with = [&](std::initializer_list<std::pair<int, int>> spots) {
        int i = 0;
        for (auto [column, count] : spots)
            for (int k = 0; k < count; ++k) hotspot[i++] = column;
        for (; i < hotspots; ++i) hotspot[i] = -1000;  // far outside: adds nothing
        fire_bottom_row(row, 320);
    };
    heat_with({{5, 1}});
    EXPECT_EQ(row[5], 20);
    EXPECT_EQ(row[0], 15);
    EXPECT_EQ(row[24], 1);
    EXPECT_EQ(row[25], 0);
    heat_with({{315, 1}});
    EXPECT_EQ(row[295], 0);  // the left end of a triangle adds 0, the right end 1
    EXPECT_EQ(row[296], 1);
    EXPECT_EQ(row[315], 20);
    EXPECT_EQ(row[319], 16);
    heat_with({{100, 2}});
    EXPECT_EQ(row[100], 40);
    heat_with({{100, 10}});
    EXPECT_EQ(row[100], 192);
    EXPECT_EQ(row[90], 100);
}

TEST(Fire, HotSpotsMoveAndWrapAroundTheScreen) {
    // Moves wrap around the width: 318 + 4 = 322 becomes 2, and 1 - 3 = -2 becomes 318.
    EXPECT_EQ(move_hotspot(318, 4, 320), 2);
    EXPECT_EQ(move_hotspot(1, -3, 320), 318);
    EXPECT_EQ(move_hotspot(0, 0, 320), 0);
    EXPECT_EQ(move_hotspot(316, 3, 320), 319);
    // Every move stays inside the screen.
    for (int& h : hotspot) h = 0;
    std::array<uint8_t, fire_width> row;
    for (int f = 0; f < 200; ++f) {
        fire_bottom_row(row, 320);
        for (int h : hotspot) ASSERT_TRUE(h >= 0 && h < 320) << h;
    }
}

TEST_F(Screens, FireCoolsAsItRisesAndNeverTouchesTheText) {
    // Rows 0 to 63 hold the text, filled here with colours 1 to 7 so that any change shows.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 320; ++x) putpixel(screen, x, y, (x + y) % 7 + 1);
    putpixel(screen, 10, 100, 1);
    putpixel(screen, 20, 199, 5);
    putpixel(screen, 30, 65, 9);
    // Each pixel moves up one row and loses one: 1 at row 100 becomes 0 at 99, and 9 at row 65
    // becomes 8 at row 64, the highest row the fire reaches.
    cool_fire();
    EXPECT_EQ(getpixel(screen, 10, 99), 0);
    EXPECT_EQ(getpixel(screen, 20, 198), 4);
    EXPECT_EQ(getpixel(screen, 30, 64), 8);
    EXPECT_EQ(getpixel(screen, 20, 199), 5);  // the bottom row is only replaced by the next bottom row
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(getpixel(screen, x, y), (x + y) % 7 + 1);
}

TEST_F(Screens, CreditsEndAtOnceWithEscHeldAndRunTheFireOtherwise) {
    key[KEY_ESC] = 1;
    credits();
    // Esc is already held, so credits draw the text and then wait once for the fire palette.
    EXPECT_EQ(recording::log.retraces, 1);  // the fire palette's wait only: no frame ran
    EXPECT_EQ(recording::log.music, std::vector<int>{512});
    EXPECT_EQ(recording::log.midi_volume, 255);
    bool text_in_colour_38 = false;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 200; ++x) text_in_colour_38 |= getpixel(screen, x, y) == 38;
    EXPECT_TRUE(text_in_colour_38);

    recording::reset();
    key[KEY_ESC] = 0;
    BITMAP* text = create_bitmap(320, 64);
    // The top 64 rows are copied at the second retrace, and Esc at the 300th ends the run; by then
    // more than 200 of the bottom row's 320 pixels must be burning and the copy must still match.
    recording::on_retrace = [&](int n) {
        if (n == 2) blit(screen, text, 0, 0, 0, 0, 320, 64);  // after the lines and a first fire frame
        if (n == 300) key[KEY_ESC] = 1;
    };
    credits();
    int burning = 0, top_changed = 0;
    for (int x = 0; x < 320; ++x) {
        burning += getpixel(screen, x, 199) > 0;
        for (int y = 0; y < 64; ++y) top_changed += getpixel(screen, x, y) != getpixel(text, x, y);
    }
    EXPECT_GT(burning, 200);
    EXPECT_EQ(top_changed, 0);
    destroy_bitmap(text);
}
