// level_replay_test.cpp -- each shipped level played through the whole game on its route: the exit, no life lost, the next level
#include "route.h"

#include "game/platform_headless.h"
#include "game/sim.h"
#include "game/state.h"
#include "game/the_game.h"
#include "level/checks.h"
#include "level/level_file.h"
#include "tests/support/allegro_env.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace sim = game::sim;

std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The shortest a level's route may be, in seconds of play: a route is played faster than any
// person plays, so these make levels of several minutes each, longer as the game goes on.
constexpr std::array<double, 3> shortest_route_seconds = {45, 75, 100};
constexpr double seconds_per_tick = 0.015;

class Replay : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        sim::open(test_env::start());
        game::headless::reset();
        // The level exit loads the next level file from the current folder, as the game does.
        std::filesystem::current_path(RUN_DIR);
    }
    void TearDown() override { game::headless::reset(); }
};

TEST_P(Replay, TheRouteReachesTheExitWithoutALostLifeAndTheNextLevelStarts) {
    const int n = GetParam(), next = n % 3 + 1;
    level::Image image, next_image;
    ASSERT_TRUE(level::read_file(("level" + std::to_string(n) + ".lvx").c_str(), image).ok);
    ASSERT_TRUE(level::read_file(("level" + std::to_string(next) + ".lvx").c_str(), next_image).ok);
    std::vector<lvtool::Keys> keys;
    std::string error;
    const std::string route = std::string(LEVELS_DIR) + "/level" + std::to_string(n) + ".route";
    ASSERT_TRUE(lvtool::parse_route(read_text(route), route, keys, error)) << error;
    ASSERT_FALSE(keys.empty());
    EXPECT_GE(static_cast<double>(keys.size()) * seconds_per_tick, shortest_route_seconds[n - 1]);

    sim::start(image, n);
    int exit_tick = -1;
    int lives = game::play.game.hero.lives;  // an extra life on the way counts too
    for (std::size_t t = 0; t < keys.size() && exit_tick < 0; ++t) {
        ASSERT_TRUE(sim::step(keys[t])) << "the game ended at tick " << t;
        ASSERT_GE(game::play.game.hero.lives, lives) << "a life lost at tick " << t;
        lives = game::play.game.hero.lives;
        if (game::play.game.curlev != n) exit_tick = static_cast<int>(t);
    }
    // The exit comes in the route's last tick, after the bonus sequence's 342 pictures.
    EXPECT_EQ(exit_tick, static_cast<int>(keys.size()) - 1);
    EXPECT_EQ(game::headless::log.retraces, 342);
    EXPECT_GE(game::play.game.hero.score, 1000);

    // The next level is under way: its start, its enemies, the camera at its opening place.
    EXPECT_EQ(game::play.game.curlev, next);
    int sx = 0, sy = 0;
    ASSERT_TRUE(level::start_cell(next_image, sx, sy));
    EXPECT_EQ(game::play.lasting.startx, sx);
    EXPECT_EQ(game::play.lasting.starty, sy);
    EXPECT_EQ(game::play.game.hero.x, sx);
    EXPECT_EQ(game::play.game.hero.y, sy);
    EXPECT_EQ(game::play.level.ncount, next_image[level::ncount_word]);
    EXPECT_EQ(game::play.level.nasty[1].type, level::slot(next_image, 1).type);
    EXPECT_EQ(game::play.level.lxoff, 0);
    EXPECT_EQ(game::play.level.lyoff, 85);
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(sim::step(sim::none));
    EXPECT_EQ(game::play.game.hero.lives, lives);
    EXPECT_EQ(game::play.game.curlev, next);
}

// A player new to the level holds right, or left, or waits, and loses no life in the first 3 s.
TEST_P(Replay, TheFirstThreeSecondsOfHoldingRightLeftOrNothingCostNoLife) {
    const int n = GetParam();
    level::Image image;
    ASSERT_TRUE(level::read_file(("level" + std::to_string(n) + ".lvx").c_str(), image).ok);
    const struct {
        const char* what;
        lvtool::Keys keys;
    } tries[] = {{"holding right", sim::key_d}, {"holding left", sim::key_s}, {"touching nothing", sim::none}};
    for (const auto& t : tries) {
        sim::start(image, n);
        const int lives = game::play.game.hero.lives;
        for (int tick = 1; tick <= 200; ++tick) {
            ASSERT_TRUE(sim::step(t.keys)) << t.what << ": the game ended at tick " << tick;
            ASSERT_EQ(game::play.game.hero.lives, lives) << t.what << ": a life lost at tick " << tick;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, Replay, ::testing::Values(1, 2, 3), [](const auto& test) {
    return "Level" + std::to_string(test.param);
});

}  // namespace
