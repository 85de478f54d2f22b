// level_route_test.cpp -- routes as text, and the search that finds them by playing the game's ticks
#include "guide.h"
#include "route.h"
#include "search.h"
#include "trial.h"

#include "game/platform_headless.h"
#include "game/sim.h"
#include "game/state.h"
#include "tests/support/allegro_env.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace sim = game::sim;
using lvtool::Keys;
using level::Image;

TEST(LevelRoute, KeysComeBackFromTheirText) {
    const std::vector<std::vector<Keys>> cases = {
        {},
        {sim::none},
        {sim::key_d, sim::key_d, sim::key_d | sim::key_space, sim::none, sim::none, sim::key_s},
        {sim::key_s | sim::key_d | sim::key_space | sim::key_m, sim::key_m, sim::key_m, sim::key_s | sim::key_space},
    };
    for (const auto& keys : cases) {
        const std::string text = lvtool::format_route(keys, {"a comment"});
        std::vector<Keys> back = {sim::key_esc};
        std::string error;
        ASSERT_TRUE(lvtool::parse_route(text, "r", back, error)) << error;
        EXPECT_EQ(back, keys) << text;
    }
    EXPECT_EQ(lvtool::format_route({sim::key_d, sim::key_d, sim::key_d | sim::key_space}), "right 2\nright+jump 1\n");
}

TEST(LevelRoute, FaultsNameTheLine) {
    const struct {
        const char* text;
        const char* expect;
    } cases[] = {
        {"right 2\nleft+up 1\n", "r:2: 'left+up' is not a key set"},
        {"right 2\nright+right 1\n", "r:2: 'right+right' is not a key set"},
        {"none 0\n", "r:1: a run is a key set and a count of ticks"},
        {"# fine\njump\n", "r:2: a run is a key set and a count of ticks"},
        {"club 3 4\n", "r:1: a run is a key set and a count of ticks"},
        {"jump -2\n", "r:1: a run is a key set"},
    };
    for (const auto& c : cases) {
        std::vector<Keys> keys = {sim::key_m};
        std::string error;
        EXPECT_FALSE(lvtool::parse_route(c.text, "r", keys, error)) << c.text;
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
        EXPECT_EQ(keys, std::vector<Keys>{sim::key_m}) << c.text;
    }
}

class Search : public ::testing::Test {
protected:
    void SetUp() override { sim::open(test_env::start()); }

    // Ground on row 97, the start at (2, 95), water over columns 10 .. 10 + pool - 1, the exit at 30.
    static Image pool_level(int pool) {
        Image image = level::new_image();
        for (int x = 0; x < 99; ++x)
            for (int y = 97; y < 100; ++y) image[level::cell_word(x, y)] = x >= 10 && x < 10 + pool ? 273 : 196;
        image[level::cell_word(2, 95)] = level::obj::start_marker;
        image[level::cell_word(30, 97)] = level::obj::exit_a;
        return image;
    }
};

TEST_F(Search, FindsAWayThatThePlayReplays) {
    for (int pool : {0, 2, 3}) {
        const Image image = pool_level(pool);
        const lvtool::SearchResult r = lvtool::find_route(image, 1, {});
        ASSERT_TRUE(r.found) << "pool " << pool << ": " << r.why_not;
        const lvtool::Playback p = lvtool::play_route(image, 1, r.keys);
        EXPECT_EQ(p.outcome, lvtool::Outcome::exit) << "pool " << pool;
        EXPECT_EQ(p.ticks, static_cast<int>(r.keys.size())) << "pool " << pool;
        EXPECT_EQ(game::hero.lives, 3) << "pool " << pool;
    }
}

// The exit is known by the game's own report of it: a retrace wait inside a tick (here, one the
// jump's sound sets off) is not taken for the exit's sequence, nor does it hide the real exit.
TEST_F(Search, ARetraceWaitInsideATickIsNotTheExit) {
    const auto wait_in_tick = [](int) { game::platform::wait_retrace(); };
    const lvtool::SearchResult r = lvtool::find_route(pool_level(2), 1, {});  // jumps over the water
    ASSERT_TRUE(r.found) << r.why_not;
    for (bool exit_there : {false, true}) {
        Image image = pool_level(2);
        if (!exit_there) image[level::cell_word(30, 97)] = 196;
        lvtool::start_trial(image, 1);
        game::headless::on_sample = wait_in_tick;
        int ticks = 0;
        lvtool::Outcome out = lvtool::Outcome::playing;
        for (Keys k : r.keys) {
            ++ticks;
            out = lvtool::step_trial(k);
            if (out != lvtool::Outcome::playing) break;
        }
        lvtool::end_trial();
        EXPECT_GT(game::headless::log.retraces, 0) << "the jumps' sounds waited for the retrace";
        EXPECT_EQ(out, exit_there ? lvtool::Outcome::exit : lvtool::Outcome::playing) << "exit there: " << exit_there;
        EXPECT_EQ(ticks, static_cast<int>(r.keys.size())) << "exit there: " << exit_there;
    }
}

TEST_F(Search, NoWayOverTooWideAWater) {
    const lvtool::SearchResult r = lvtool::find_route(pool_level(4), 1, {});
    EXPECT_FALSE(r.found);
    EXPECT_NE(r.why_not.find("without losing a life"), std::string::npos) << r.why_not;
    EXPECT_LE(r.closest_x, 9);  // the search never got past the water
}

TEST_F(Search, WithEnemiesTheWayAvoidsThem) {
    // A wall of enemies to pass on the way: a route found without them meets them.
    Image image = pool_level(0);
    for (int i = 1; i <= 3; ++i) level::set_slot(image, i, {1, 12 + 3 * i, 95, 20 + 3 * i, 95});
    image[level::ncount_word] = 3;
    const lvtool::SearchResult blind = lvtool::find_route(image, 1, {});
    ASSERT_TRUE(blind.found);
    EXPECT_EQ(lvtool::play_route(image, 1, blind.keys).outcome, lvtool::Outcome::life_lost);
    lvtool::SearchOptions with;
    with.enemies = true;
    const lvtool::SearchResult seeing = lvtool::find_route(image, 1, with);
    ASSERT_TRUE(seeing.found) << seeing.why_not;
    EXPECT_EQ(lvtool::play_route(image, 1, seeing.keys).outcome, lvtool::Outcome::exit);
}

TEST_F(Search, ADeepDropIsSteeredPastTheWaterUnderIt) {
    // A ledge on row 80 from the start; under its end, twenty rows down, a pool wider than a jump
    // on flat ground, then the floor with the exit: only moving right all the way down gets there.
    Image image = level::new_image();
    for (int x = 0; x < 99; ++x)
        for (int y = 97; y < 100; ++y) image[level::cell_word(x, y)] = x >= 8 && x < 16 ? 273 : 196;
    for (int x = 0; x < 8; ++x) image[level::cell_word(x, 80)] = 196;
    image[level::cell_word(2, 78)] = level::obj::start_marker;
    image[level::cell_word(30, 97)] = level::obj::exit_a;
    for (bool enemies : {false, true}) {
        lvtool::SearchOptions o;
        o.enemies = enemies;
        const lvtool::SearchResult r = lvtool::find_route(image, 1, o);
        ASSERT_TRUE(r.found) << r.why_not;
        EXPECT_EQ(lvtool::play_route(image, 1, r.keys).outcome, lvtool::Outcome::exit);
    }
}

TEST(Guide, AJumpDownFallsOnTheLedgeItsTopClears) {
    // A ledge on row 60 walled at its end; beyond the wall, two rows above the hero's feet, a
    // shelf that the top of any jump clears and comes down on; the exit lies under the shelf, on
    // row 75. The way down is off the shelf's far end, so the ledge is farther from the exit than
    // that end, not one jump away.
    Image image = level::new_image();
    for (int x = 0; x <= 10; ++x) image[level::cell_word(x, 60)] = 196;
    image[level::cell_word(11, 58)] = image[level::cell_word(11, 59)] = 196;
    for (int x = 12; x <= 30; ++x) image[level::cell_word(x, 58)] = 320;
    for (int x = 0; x <= 40; ++x) image[level::cell_word(x, 75)] = 196;
    image[level::cell_word(14, 75)] = level::obj::exit_a;
    const lvtool::Guide guide(image);
    ASSERT_TRUE(guide.has_exit());
    EXPECT_GT(guide.ticks(8, 58), guide.ticks(30, 56));
}

TEST_F(Search, NoExitNoSearch) {
    Image image = pool_level(0);
    image[level::cell_word(30, 97)] = 196;
    const lvtool::SearchResult r = lvtool::find_route(image, 1, {});
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.why_not, "the level has no exit");
    EXPECT_EQ(r.ticks_run, 0);
}

}  // namespace
