// play_sim_test.cpp -- the simulation: the same keys give the same game, and the clock runs as the timers would
#include "play_common.h"

#include <cstdint>
#include <vector>

namespace {

using namespace game;
using play_test::Fixture;
namespace sim = game::sim;

// A small level with something of everything: floor, walls, water, a hazard, items and enemies.
Fixture busy_level() {
    Fixture f;
    f.fill(0, 60, 92, 200).fill(30, 32, 92, 273).put(40, 92, 316).put(20, 91, 192).put(45, 91, 189);
    f.fill(10, 18, 90, 139).put(22, 90, 147).put(26, 90, 164).put(35, 89, 162).put(50, 90, 174);
    f.fill(8, 16, 86, 200).put(12, 85, 151);
    f.start(5, 90);
    f.enemy(1, 0, 15, 90, 25).enemy(2, 3, 28, 90, 20).enemy(3, 7, 12, 84, 16).enemy(5, 2, 40, 90, 44);
    f.enemy(9, 13, 55, 90, -1);
    return f;
}

// Keys from a fixed generator: runs, jumps and swings in stretches of a few ticks.
std::vector<uint8_t> script(uint32_t seed, int ticks) {
    std::vector<uint8_t> keys;
    const uint8_t moves[] = {sim::none, sim::key_d, sim::key_d, sim::key_s, sim::key_space,
                             sim::key_d | sim::key_space, sim::key_s | sim::key_space, sim::key_m};
    while (static_cast<int>(keys.size()) < ticks) {
        seed = seed * 1664525u + 1013904223u;
        const uint8_t k = moves[(seed >> 24) % 8];
        for (int n = 0; n < 3 + static_cast<int>((seed >> 8) % 20); ++n) keys.push_back(k);
    }
    keys.resize(ticks);
    return keys;
}

std::vector<int> screen_pixels() {
    std::vector<int> out;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) out.push_back(getpixel(screen, x, y));
    return out;
}

TEST_F(Play, SameKeysGiveTheSameGame) {
    const std::vector<uint8_t> keys = script(7, 3000);
    start(busy_level());
    const sim::Snapshot at_start = sim::snapshot();
    const int ran = sim::run(keys);
    EXPECT_FALSE(sim::snapshot() == at_start);
    const sim::Snapshot first = sim::snapshot();
    const std::vector<int> first_screen = screen_pixels();
    const std::vector<int> first_samples = samples();

    // Program-lifetime values left over from the first run must not matter.
    play.lasting.hrun_point = 5;
    play.lasting.hwack_point = 3;
    play.lasting.mvpoint.fill(2);
    play.lasting.water_pointer = 274;
    start(busy_level());
    EXPECT_EQ(sim::run(keys), ran);
    EXPECT_TRUE(sim::snapshot() == first);
    EXPECT_EQ(screen_pixels(), first_screen);
    EXPECT_EQ(samples(), first_samples);

    start(busy_level());
    sim::run(script(8, 3000));
    EXPECT_FALSE(sim::snapshot() == first);
}

TEST_F(Play, ClockAdvancesFifteenMillisecondsATick) {
    start(Fixture{}.fill(0, 99, 92, 200).start(5, 90));
    int done = 0;
    for (int ticks : {1, 2, 3, 4, 66, 67, 667, 668, 700, 1400}) {
        sim::run(ticks - done, sim::none);
        done = ticks;
        const int ms = ticks * 15;
        EXPECT_EQ(frme, (ms / 10) % 1001) << ticks;
        EXPECT_EQ(tme, ms / 1000) << ticks;
        EXPECT_EQ(static_cast<int>(game::sync), 1);  // one 15 ms event since the tick cleared it
    }
}

TEST_F(Play, EscEndsTheGameAtTheEndOfTheTick) {
    start(Fixture{}.fill(0, 99, 92, 200).start(5, 90));
    EXPECT_TRUE(sim::step(sim::key_d));
    EXPECT_FALSE(sim::step(sim::key_d | sim::key_esc));
    EXPECT_TRUE(sim::ended());
    EXPECT_EQ(play.game.hero.xo, 4);  // the Esc tick itself ran
    EXPECT_EQ(sim::run(10, sim::key_d), 0);
    EXPECT_EQ(play.game.hero.xo, 4);
}

TEST_F(Play, RestoreReplaysTheSameFuture) {
    const std::vector<uint8_t> keys = script(7, 400);
    start(busy_level());
    sim::run(std::span(keys).first(200));
    ASSERT_FALSE(sim::ended());
    const sim::Snapshot midway = sim::snapshot();
    sim::run(std::span(keys).subspan(200));
    const sim::Snapshot first = sim::snapshot();
    ASSERT_FALSE(first == midway);

    sim::run(script(12, 500));  // wander off on other keys, then go back
    sim::restore(midway);
    EXPECT_TRUE(sim::snapshot() == midway);
    sim::run(std::span(keys).subspan(200));
    EXPECT_TRUE(sim::snapshot() == first);
}

}  // namespace

