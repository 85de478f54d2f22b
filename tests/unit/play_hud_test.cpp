// play_hud_test.cpp -- the hero's sprite, the status line's exact text, the defeat puff and the window copy
#include "play_common.h"

#include "game/hud.h"
#include "game/playfield.h"
#include "game/the_game.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace game;
using play_test::colour_of;
using play_test::Fixture;
namespace sim = game::sim;

// Frame 50 is drawn at (100, 60) over a background of colour 7, once for each value of dir. The
// two directions must differ exactly at (100, 60) and (119, 89), while (101, 60) is coloured both
// ways. The row at y 90 must stay background, so the sprite covers no more than rows 60 to 89.
TEST_F(Play, HeroFacingRightIsDrawnAsStoredAndFacingLeftMirrored) {
    start(Fixture{}.start(50, 50));
    place_hero(100, 60);
    play.game.hero.frame = 50;
    for (int dir = 0; dir < 2; ++dir) {
        play.game.hero.dir = dir;
        // Clearing between the two passes stops pixels left by the first direction from satisfying
        // the second direction's checks.
        clear_to_color(program.s, 7);
        drw_hero(play, program.s);
        EXPECT_EQ(getpixel(program.s, 100, 60), dir == 1 ? colour_of(50) : 7);
        EXPECT_EQ(getpixel(program.s, 101, 60), colour_of(50));
        EXPECT_EQ(getpixel(program.s, 119, 89), dir == 1 ? 7 : colour_of(50));
        EXPECT_EQ(getpixel(program.s, 100, 90), 7);
    }
}

// One status-line case holds the hero's score and lives, the power-up seconds in tme3, the back
// buffer's scroll offsets, and the exact string the line must show.
struct StatusCase {
    int score, lives, tme3, lxoff2, lyoff2;
    const char* text;
};

class StatusLine : public Play, public ::testing::WithParamInterface<StatusCase> {};

// The text must appear at the screen's top-left and at (lxoff2, lyoff2) in the back buffer, where
// the visible window begins. Below the text, the screen must equal the back buffer shifted by
// those offsets.
TEST_P(StatusLine, ExactTextAtTheScreensTopLeft) {
    const StatusCase c = GetParam();
    start(Fixture{}.start(50, 50));
    play.game.hero.score = c.score;
    play.game.hero.lives = c.lives;
    play.game.tme3 = c.tme3;
    play.level.lxoff2 = c.lxoff2;
    play.level.lyoff2 = c.lyoff2;
    disp_submp(play, program.s);
    drw_hero(play, program.s);
    // The pixel width can exceed the 320-pixel screen: the first case has 41 characters, giving
    // 328 pixels, so the loops below clamp x.
    const int width = static_cast<int>(std::strlen(c.text)) * 8;  // the stand-in font is 8 pixels wide
    // The reference is rendered with the same font and colour on background 0, so the comparison
    // checks the blanks between glyphs as well as the glyphs.
    BITMAP* expected = create_bitmap(width, 8);
    textout_ex(expected, font, c.text, 0, 0, level::text_colour, 0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < width && x + c.lxoff2 < program.s->w; ++x)
            ASSERT_EQ(getpixel(program.s, x + c.lxoff2, y + c.lyoff2), getpixel(expected, x, y)) << x << "," << y;
        for (int x = 0; x < width && x < 320; ++x)
            ASSERT_EQ(getpixel(screen, x, y), getpixel(expected, x, y)) << x << "," << y;
    }
    destroy_bitmap(expected);
    // Only the 39-character case, at 312 pixels, leaves a column to the right of the text. The 41-
    // and 46-character cases fill the whole row.
    if (width < 320) {
        EXPECT_EQ(getpixel(screen, width, 0), 192);  // backdrop right after the last blank
    }
    // The grid is sampled every 37 rows and 29 columns rather than at every pixel. It starts at
    // row 8, just below the status line.
    for (int y = 8; y < 200; y += 37)
        for (int x = 0; x < 320; x += 29) ASSERT_EQ(getpixel(screen, x, y), getpixel(program.s, x + c.lxoff2, y + c.lyoff2));
}

// The run of spaces after each number is fixed, so the line grows with the digits: the 1234567
// case is 46 characters long.
INSTANTIATE_TEST_SUITE_P(Values, StatusLine, ::testing::Values(
    StatusCase{1200, 3, 0, 0, 0, "SCORE:1200   LIVES:3       POWER-UP:0    "},
    StatusCase{0, 4, 10, 7, 3, "SCORE:0   LIVES:4       POWER-UP:10    "},
    StatusCase{1234567, 12, 60, 15, 15, "SCORE:1234567   LIVES:12       POWER-UP:60    "}),
    [](const auto& test) { return "score_" + std::to_string(test.param.score); });

// The puff frame visible at (x, y) of the screen, or -1.
int puff_at(int x, int y) {
    // Each puff frame is found by its colour_of value. Anything else, such as the hero, backdrop
    // or text, gives -1.
    const int c = getpixel(screen, x, y);
    for (int f = 33; f <= 38; ++f)
        if (c == colour_of(f)) return f;
    return -1;
}

// A puff is started at (200, 100) on frame 33, with its timer set to the current frme. Each pass
// draws the scene, samples one pixel inside the puff and advances the clock by 15. The puff must
// show frames 33 to 38 in order and then vanish. Afterwards its position fields and deadanim read
// -1, while deadanimfr stays at 38.
TEST_F(Play, PuffShowsFramesThirtyThreeToThirtyEightThenEnds) {
    start(Fixture{}.start(50, 50));
    play.game.puff.deadanim = 1;
    play.game.puff.deadanimfr = 33;
    play.game.puff.deadanimtm1 = frme;
    play.game.puff.deadanimx = 200;
    play.game.puff.deadanimy = 100;
    std::vector<int> shown, first_unit;
    for (int t = 0; t < 100; ++t) {
        disp_submp(play, program.s);
        drw_hero(play, program.s);
        const int f = puff_at(201, 101);
        // This records frme at the first sample of each new visible value, so the differences
        // between entries give how long each frame stayed.
        if (shown.empty() || shown.back() != f) first_unit.push_back(frme);
        shown.push_back(f);
        sim::advance_clock(15);
    }
    std::vector<int> order;
    for (int f : shown)
        if (order.empty() || order.back() != f) order.push_back(f);
    EXPECT_EQ(order, (std::vector<int>{33, 34, 35, 36, 37, 38, -1}));
    // Only frames 33 to 37 have a measured span. Frame 38 is instead required to appear in exactly
    // one sample.
    for (int k = 1; k <= 5; ++k) {
        const int units = first_unit[k] - first_unit[k - 1];
        EXPECT_TRUE(units >= 9 && units <= 15) << units;
    }
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 38), 1);
    EXPECT_EQ(play.game.puff.deadanim, -1);
    EXPECT_EQ(play.game.puff.deadanimx, -1);
    EXPECT_EQ(play.game.puff.deadanimy, -1);
    EXPECT_EQ(play.game.puff.deadanimfr, 38);
}

// The hero is placed facing dir 1 and wacking, near enemies, with the offsets at (4, 2). The puff
// must appear in the same draw that checks the hit. Screen positions are back-buffer positions
// minus lxoff2 and lyoff2.
TEST_F(Play, PuffAppearsInTheTickOfTheKillOverHeroAndStatusLine) {
    start(Fixture{}.start(50, 50).enemy(1, 3, 10, 90, 20).enemy(2, 3, 2, 85, 20));
    play.level.lxoff2 = 4;
    play.level.lyoff2 = 2;
    place_hero(140, 82);
    play.game.hero.dir = 1;
    play.game.hero.wacking = 1;
    disp_submp(play, program.s);
    drw_hero(play, program.s);
    EXPECT_EQ(puff_at(156 - 4, 82 - 2), 33);
    // A kill under the status line: the puff covers the text.
    place_hero(20, 2);
    disp_submp(play, program.s);
    drw_hero(play, program.s);
    EXPECT_EQ(play.game.puff.deadanimx, 28);
    EXPECT_EQ(play.game.puff.deadanimy, 2);
    // Screen row 6 lies inside the 8-row status line, so the puff must be drawn after the text to
    // be seen there.
    EXPECT_EQ(puff_at(28 - 4, 2 - 2 + 6), 33);
}

}  // namespace
