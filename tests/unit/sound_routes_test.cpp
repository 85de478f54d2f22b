// sound_routes_test.cpp -- the levels and routes that the sound tests replay in the real game: each
// route, played headless, sounds exactly the samples its ".ticks" file lists, at those ticks, and ends
// where the file says. The end-to-end tests look for each sound in the capture at these ticks, so a
// change to play that moves one is caught here, by name, rather than as a quiet capture there.
#include "level_source.h"
#include "route.h"

#include "game/platform_headless.h"
#include "game/sim.h"
#include "game/state.h"
#include "game/the_game.h"
#include "tests/support/allegro_env.h"
#include "tests/support/route_levels.h"
#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

namespace sim = game::sim;

struct Sound {
    std::string name;
    int tick, sample;
};

// "NAME TICK SAMPLE" a line, and one "end TICK SCORE LIVES" line; '#' starts a comment.
struct Expected {
    std::vector<Sound> sounds;
    int end_tick = -1, score = -1, lives = -1;
};

Expected read_ticks(const std::string& path) {
    Expected e;
    std::istringstream text(test_files::read_text(path));
    for (std::string line; std::getline(text, line);) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string name;
        if (!(words >> name)) continue;
        if (name == "end") {
            words >> e.end_tick >> e.score >> e.lives;
        } else {
            Sound s{name, -1, -1};
            words >> s.tick >> s.sample;
            e.sounds.push_back(s);
        }
    }
    return e;
}

class SoundRoute : public test_levels::RouteLevel {};

TEST_P(SoundRoute, SoundsEachSampleAtItsListedTick) {
    level::Image image;
    std::vector<lvtool::Keys> keys;
    ASSERT_TRUE(read_level(image, keys));
    const Expected expected = read_ticks(base() + ".ticks");
    ASSERT_FALSE(expected.sounds.empty()) << base() << ".ticks lists no sound";
    ASSERT_GE(expected.end_tick, 0) << base() << ".ticks has no end line";

    std::vector<Sound> heard;
    int tick = 0;
    // ticks are counted from 1, as the game counts them in its last line
    game::headless::on_sample = [&](int sample) { heard.push_back({"", tick + 1, sample}); };
    sim::start(image, 1);
    for (; tick < static_cast<int>(keys.size()); ++tick) ASSERT_TRUE(sim::step(keys[static_cast<size_t>(tick)])) << "ended at " << tick;

    std::string all;
    for (const Sound& h : heard) all += " " + std::to_string(h.tick) + ":" + std::to_string(h.sample);
    ASSERT_EQ(heard.size(), expected.sounds.size()) << base() << ".route played, tick:sample," << all;
    for (size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].tick, expected.sounds[i].tick) << expected.sounds[i].name;
        EXPECT_EQ(heard[i].sample, expected.sounds[i].sample) << expected.sounds[i].name;
    }
    EXPECT_EQ(static_cast<int>(keys.size()), expected.end_tick);
    EXPECT_EQ(game::play.game.hero.score, expected.score);
    EXPECT_EQ(game::play.game.hero.lives, expected.lives);
}

INSTANTIATE_TEST_SUITE_P(EndToEndLevels, SoundRoute, ::testing::Values("sounds", "pickups"));

}  // namespace
