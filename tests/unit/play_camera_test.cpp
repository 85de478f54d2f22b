// play_camera_test.cpp -- the camera's thresholds, carries and limits, and the parallax backdrop
#include "play_common.h"

#include "game/camera.h"
#include "game/the_game.h"

#include <string>

namespace {

using namespace game;

// Holds the five values chk_scroll reads and writes: the cell offsets lxoff and lyoff, their
// remainders lxoff2 and lyoff2 (0 to 15 in the cases below), and paralax.
struct Camera {
    int lxoff, lxoff2, lyoff, lyoff2, paralax;
};

struct ScrollCase {
    const char* name;
    int speed, sx, sy;  // the hero's playfield position
    Camera before, after;
};

class ChkScroll : public Play, public ::testing::WithParamInterface<ScrollCase> {};

// Runs one chk_scroll from the given camera, speed and hero position, then compares every camera
// value.
TEST_P(ChkScroll, MovesOnlyOutsideTheBand) {
    const ScrollCase c = GetParam();
    start(play_test::Fixture{});
    play.level.lxoff = c.before.lxoff;
    play.level.lxoff2 = c.before.lxoff2;
    play.level.lyoff = c.before.lyoff;
    play.level.lyoff2 = c.before.lyoff2;
    play.game.paralax = c.before.paralax;
    play.game.hero.speed = c.speed;
    place_hero(c.sx, c.sy);
    chk_scroll(play);
    EXPECT_EQ(play.level.lxoff, c.after.lxoff);
    EXPECT_EQ(play.level.lxoff2, c.after.lxoff2);
    EXPECT_EQ(play.level.lyoff, c.after.lyoff);
    EXPECT_EQ(play.level.lyoff2, c.after.lyoff2);
    EXPECT_EQ(play.game.paralax, c.after.paralax);
}

// The camera moves right at x 216 and left at 104, down at y 135 and up at 65, by the hero's
// speed. A remainder past 15 or below 0 carries into the cell offset: 14 + 2 gives the next cell
// and 0, while 1 - 2 gives the previous cell and 15. Paralax moves by speed / 2 and stays within 0
// to 480. At the map's ends the remainder is held at 15 or 0.
INSTANTIATE_TEST_SUITE_P(Thresholds, ChkScroll, ::testing::Values(
    ScrollCase{"right_216", 2, 216, 100, {10, 0, 40, 0, 50}, {10, 2, 40, 0, 51}},
    ScrollCase{"right_215", 2, 215, 100, {10, 0, 40, 0, 50}, {10, 0, 40, 0, 50}},
    ScrollCase{"right_carry", 2, 216, 100, {10, 14, 40, 0, 50}, {11, 0, 40, 0, 51}},
    ScrollCase{"right_double_speed", 4, 250, 100, {10, 0, 40, 0, 50}, {10, 4, 40, 0, 52}},
    ScrollCase{"right_triple_speed", 6, 250, 100, {10, 0, 40, 0, 50}, {10, 6, 40, 0, 53}},
    ScrollCase{"right_end_holds_15", 2, 250, 100, {78, 14, 40, 0, 50}, {78, 15, 40, 0, 51}},
    ScrollCase{"right_end_paralax_480", 2, 250, 100, {78, 15, 40, 0, 480}, {78, 15, 40, 0, 480}},
    ScrollCase{"paralax_stops_at_480", 6, 250, 100, {20, 0, 40, 0, 479}, {20, 6, 40, 0, 480}},
    ScrollCase{"left_104", 2, 104, 100, {10, 8, 40, 0, 50}, {10, 6, 40, 0, 49}},
    ScrollCase{"left_105", 2, 105, 100, {10, 8, 40, 0, 50}, {10, 8, 40, 0, 50}},
    ScrollCase{"left_carry", 2, 100, 100, {10, 1, 40, 0, 50}, {9, 15, 40, 0, 49}},
    ScrollCase{"left_end", 2, 50, 100, {0, 0, 40, 0, 7}, {0, 0, 40, 0, 6}},
    ScrollCase{"left_end_paralax_0", 2, 50, 100, {0, 1, 40, 0, 0}, {0, 0, 40, 0, 0}},
    ScrollCase{"down_135", 2, 150, 135, {10, 0, 40, 4, 50}, {10, 0, 40, 6, 50}},
    ScrollCase{"down_134", 2, 150, 134, {10, 0, 40, 4, 50}, {10, 0, 40, 4, 50}},
    ScrollCase{"down_carry", 2, 150, 140, {10, 0, 85, 14, 50}, {10, 0, 86, 0, 50}},
    ScrollCase{"down_end_holds_15", 4, 150, 140, {10, 0, 86, 13, 50}, {10, 0, 86, 15, 50}},
    ScrollCase{"up_65", 2, 150, 65, {10, 0, 40, 8, 50}, {10, 0, 40, 6, 50}},
    ScrollCase{"up_66", 2, 150, 66, {10, 0, 40, 8, 50}, {10, 0, 40, 8, 50}},
    ScrollCase{"up_carry", 2, 150, 20, {10, 0, 40, 1, 50}, {10, 0, 39, 15, 50}},
    ScrollCase{"up_end", 2, 150, 20, {10, 0, 0, 1, 50}, {10, 0, 0, 0, 50}}),
    [](const auto& test) { return std::string(test.param.name); });

// The hero is at cell 20 with the camera at cell 40, left of the view. The camera must close on
// him 2 pixels a tick until his playfield x passes 104 or the camera reaches 0.
TEST_F(Play, CameraCatchesUpWithTheHeroAtHisSpeed) {
    start(play_test::Fixture{});
    play.level.lxoff = 40;
    play.level.lxoff2 = 0;
    play.level.lyoff = 40;
    play.level.lyoff2 = 0;
    play.game.paralax = 0;
    place_hero(0, 100);
    play.game.hero.x = 20;  // far left of the view, as after a lost life
    int previous = level::to_pixel(play.level.lxoff, play.level.lxoff2);
    // The 500-tick cap bounds the loop if neither stop comes.
    for (int t = 0; t < 500 && level::to_pixel(play.game.hero.x, play.game.hero.xo, play.level.lxoff) <= 104 && play.level.lxoff + play.level.lxoff2 > 0; ++t) {
        chk_scroll(play);
        const int now = level::to_pixel(play.level.lxoff, play.level.lxoff2);
        ASSERT_EQ(now, previous - 2);
        previous = now;
    }
    // Playfield x moves a cell at a time: the first column that puts him past 104 is 13.
    EXPECT_EQ(play.level.lxoff, 13);
    EXPECT_EQ(play.level.lxoff2, 14);
}

}  // namespace
