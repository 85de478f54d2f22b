// level_route_test.cpp -- routes as text, and the search that finds them by playing the game's ticks
#include "guide.h"
#include "route.h"
#include "search.h"
#include "trial.h"

#include "game/platform_headless.h"
#include "game/sim.h"
#include "game/state.h"
#include "game/the_game.h"
#include "tests/support/allegro_env.h"
#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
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

// A route is read run by run against a total of 24 hours of play, so a small file can never ask for
// gigabytes; a run longer than a line may give is split by the writer and read back whole.
TEST(LevelRoute, RunsAndTheWholeRouteHaveLimitsThatReaderAndWriterShare) {
    std::string text;
    for (int i = 0; i < 6; ++i) text += "right 1000000\n";
    std::vector<Keys> keys = {sim::key_m};
    std::string error;
    EXPECT_FALSE(lvtool::parse_route(text, "r", keys, error));
    EXPECT_NE(error.find("r:6: the route is longer than 24 hours of play (5760000 ticks)"), std::string::npos) << error;
    EXPECT_EQ(keys, std::vector<Keys>{sim::key_m});
    EXPECT_FALSE(lvtool::parse_route("jump 1000001\n", "r", keys, error));
    EXPECT_NE(error.find("r:1: a run is a key set and a count of ticks, 1 to 1000000"), std::string::npos) << error;

    std::vector<Keys> longest(static_cast<std::size_t>(game::max_route_ticks), sim::key_d);
    longest.back() = sim::none;
    const std::string written = lvtool::format_route(longest);
    EXPECT_EQ(written.substr(0, 28), "right 1000000\nright 1000000\n");
    EXPECT_NE(written.find("right 759999\nnone 1\n"), std::string::npos);
    std::vector<Keys> back;
    ASSERT_TRUE(lvtool::parse_route(written, "r", back, error)) << error;
    EXPECT_EQ(back, longest);
}

// What a fault echoes of a line is short and shows control bytes as escapes, so a route file can
// neither flood the terminal nor drive it.
TEST(LevelRoute, AnEchoedLineIsShortAndHarmless) {
    const std::string line = "\x1b]0;owned\a\x1b" "c" + std::string(10'000'000, 'x') + " 3\n";
    std::vector<Keys> keys;
    std::string error;
    EXPECT_FALSE(lvtool::parse_route(line, "r", keys, error));
    EXPECT_EQ(error.rfind("r:1: '\\x1b]0;owned\\x07\\x1bc", 0), 0u) << error.substr(0, 100);
    EXPECT_LT(error.size(), 200u);
    EXPECT_EQ(error.find('\x1b'), std::string::npos);
    EXPECT_FALSE(lvtool::parse_route(std::string("le\0ft 3\n", 8), "r", keys, error));
    EXPECT_NE(error.find("'le\\x00ft'"), std::string::npos) << error;
}

TEST(LevelRoute, AFolderOrAPipeIsRefusedWithoutWaiting) {
    const test_files::TempFolder dir("route_files");
    const std::string fifo = dir.file("keys.route");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::vector<Keys> keys;
    std::string error;
    EXPECT_FALSE(lvtool::read_route(fifo, keys, error));  // a wait here would hang the test
    EXPECT_NE(error.find("not a plain file"), std::string::npos) << error;
    EXPECT_FALSE(lvtool::read_route(dir.path().string(), keys, error));
    EXPECT_NE(error.find("not a plain file"), std::string::npos) << error;
    test_files::write_text(dir.file("good.route"), "# a comment\nright 2\nnone 1\n");
    ASSERT_TRUE(lvtool::read_route(dir.file("good.route"), keys, error)) << error;
    EXPECT_EQ(keys, (std::vector<Keys>{sim::key_d, sim::key_d, sim::none}));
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
        EXPECT_EQ(game::play.game.hero.lives, 3) << "pool " << pool;
    }
}

// The trial stops at the exit the tick reports, without the bonus sequence or the next level: no
// retrace is waited for, the level number stays, and no level file is looked for.
TEST_F(Search, TheTrialStopsAtTheExitBeforeItsSequence) {
    const Image image = pool_level(0);
    const lvtool::SearchResult r = lvtool::find_route(image, 1, {});
    ASSERT_TRUE(r.found) << r.why_not;
    const lvtool::Playback p = lvtool::play_route(image, 1, r.keys);
    EXPECT_EQ(p.outcome, lvtool::Outcome::exit);
    EXPECT_EQ(game::headless::log.retraces, 0);
    EXPECT_TRUE(game::headless::log.events.empty());
    EXPECT_EQ(game::play.game.curlev, 1);
    EXPECT_EQ(game::play.tick.pending, game::pending_level_exit);
    EXPECT_TRUE(game::sim::ended());
}

// The exit is known by what the tick reports: a retrace wait inside a tick (here, one the
// jump's sound sets off) is not taken for the exit's sequence, nor does it hide the real exit.
TEST_F(Search, ARetraceWaitInsideATickIsNotTheExit) {
    const auto wait_in_tick = [](int) { game::game_edge::wait_retrace(); };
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

// Helpers play candidates ahead of the search, which takes them up in the order one thread would:
// whatever the number of threads, the same route, the same situations and ticks counted, and the
// same end when there is no route or the budget runs out.
TEST_F(Search, SeveralThreadsFindWhatOneFinds) {
    Image guarded = pool_level(2);
    for (int i = 1; i <= 3; ++i) level::set_slot(guarded, i, {1, 12 + 3 * i, 95, 20 + 3 * i, 95});
    guarded[level::ncount_word] = 3;
    const struct {
        const char* name;
        Image image;
        bool enemies;
        long budget;
    } cases[] = {
        {"a route over water", pool_level(3), false, 4000000},
        {"a route past enemies", guarded, true, 4000000},
        {"no route over too wide a water", pool_level(4), false, 4000000},
        {"the budget spent first", guarded, true, 300},
    };
    for (const auto& c : cases) {
        lvtool::SearchOptions one;
        one.enemies = c.enemies;
        one.max_ticks_run = c.budget;
        one.threads = 1;
        const lvtool::SearchResult alone = lvtool::find_route(c.image, 1, one);
        for (int threads : {2, 5}) {
            lvtool::SearchOptions several = one;
            several.threads = threads;
            const lvtool::SearchResult r = lvtool::find_route(c.image, 1, several);
            EXPECT_EQ(r.found, alone.found) << c.name << ", " << threads << " threads";
            EXPECT_EQ(r.keys, alone.keys) << c.name << ", " << threads << " threads";
            EXPECT_EQ(r.ticks_run, alone.ticks_run) << c.name << ", " << threads << " threads";
            EXPECT_EQ(r.states, alone.states) << c.name << ", " << threads << " threads";
            EXPECT_EQ(r.why_not, alone.why_not) << c.name << ", " << threads << " threads";
            EXPECT_EQ(r.closest_x, alone.closest_x) << c.name << ", " << threads << " threads";
            EXPECT_EQ(r.closest_y, alone.closest_y) << c.name << ", " << threads << " threads";
        }
        EXPECT_GT(alone.states, 1) << c.name;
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
