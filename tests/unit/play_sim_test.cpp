// play_sim_test.cpp -- the simulation: the same keys give the same game, and the clock runs as the timers would
#include "game/the_game.h"
#include "play_common.h"

#include <array>
#include <cstdint>
#include <latch>
#include <thread>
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

// Another level, laid out otherwise, for a second game beside the first.
Fixture other_level() {
    Fixture f;
    f.fill(0, 80, 96, 200).fill(20, 23, 96, 274).put(50, 96, 183);
    f.fill(30, 40, 94, 139).put(45, 94, 153).put(60, 94, 152).put(70, 94, 164);
    f.fill(25, 35, 91, 200);
    f.start(3, 94);
    f.enemy(1, 4, 10, 94, 30).enemy(2, 8, 38, 94, 58).enemy(3, 12, 65, 94, 75);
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

std::vector<int> pixels(BITMAP* bitmap) {
    std::vector<int> out;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) out.push_back(getpixel(bitmap, x, y));
    return out;
}

std::vector<int> screen_pixels() { return pixels(screen); }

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

// Two games on two different levels, their ticks taking turns in one process, end exactly as each
// ends alone, and the first as the program's own game ends: the rules keep nothing of one game where
// the other could see it.
TEST_F(Play, TwoGamesAtOnce) {
    const Fixture a = busy_level(), b = other_level();
    const std::vector<uint8_t> keys_a = script(11, 3000), keys_b = script(23, 3000);
    // Lives enough for every tick of the keys to be played.
    const auto begin = [](const Fixture& f, int number) {
        sim::Snapshot g = sim::start_apart(f.image, number);
        g.play.game.hero.lives = 99;
        return g;
    };
    const auto alone = [&begin](const Fixture& f, int number, const std::vector<uint8_t>& keys) {
        sim::Snapshot g = begin(f, number);
        for (uint8_t k : keys) sim::step(g, k);
        return g;
    };
    const sim::Snapshot alone_a = alone(a, 1, keys_a), alone_b = alone(b, 2, keys_b);

    sim::Snapshot game_a = begin(a, 1), game_b = begin(b, 2);
    int ran = 0;
    for (std::size_t i = 0; i < keys_a.size(); ++i) {
        ran += sim::step(game_a, keys_a[i]) ? 1 : 0;
        ran += sim::step(game_b, keys_b[i]) ? 1 : 0;
    }
    EXPECT_EQ(ran, 6000) << "both games played every tick";
    EXPECT_TRUE(game_a == alone_a);
    EXPECT_TRUE(game_b == alone_b);
    EXPECT_EQ(game_b.play.game.curlev, 2);
    EXPECT_LT(game_a.play.game.hero.lives, 99) << "the first game met its water, hazards and enemies";
    EXPECT_LT(game_b.play.game.hero.lives, 99) << "the second game met its water, hazard and enemies";
    EXPECT_FALSE(game_a.play == game_b.play);

    start(a);
    play.game.hero.lives = 99;
    sim::run(keys_a);
    EXPECT_TRUE(sim::snapshot() == alone_a);
}

// The same two games played at the same time, each on a thread of its own with bitmaps of its own,
// end exactly as each ends alone, with the same sounds in the same order and the same last picture:
// nothing a tick reads or writes is shared between threads. The program's game, its bitmaps and its
// clocks are left as they were.
TEST_F(Play, TwoGamesOnTwoThreadsAtOnce) {
    const Fixture a = busy_level(), b = other_level();
    const std::vector<uint8_t> keys_a = script(11, 3000), keys_b = script(23, 3000);
    struct Run {
        sim::Snapshot game{};
        std::vector<int> samples, picture;
        int ran = 0;
    };
    // Lives enough for every tick of the keys to be played; the picture is the shown one.
    const auto play_through = [](const Fixture& f, int number, const std::vector<uint8_t>& keys) {
        game::recording::reset();
        Run r;
        r.game = sim::start_apart(f.image, number);
        r.game.play.game.hero.lives = 99;
        for (uint8_t k : keys) r.ran += sim::step(r.game, k) ? 1 : 0;
        r.samples = samples();
        r.picture = pixels(canvas().shown);
        return r;
    };
    const Run alone_a = play_through(a, 1, keys_a), alone_b = play_through(b, 2, keys_b);
    ASSERT_FALSE(alone_a.samples.empty());
    ASSERT_FALSE(alone_b.samples.empty());

    start(a);
    sim::run(100, sim::key_d);
    const sim::Snapshot program_game = sim::snapshot();
    const std::vector<int> program_screen = screen_pixels(), program_playfield = pixels(program.s);

    std::array<Canvas, 2> own{};
    for (Canvas& c : own) {
        c.s = create_bitmap(level::playfield_w, level::playfield_h);
        c.s2 = create_bitmap(level::backdrop_w, level::backdrop_h);
        c.shown = create_bitmap(level::view_w, level::view_h);
    }
    std::array<Run, 2> on_thread{};
    std::latch together(2);
    const auto player = [&](int i, const Fixture& f, int number, const std::vector<uint8_t>& keys) {
        lend_canvas(&own[i]);
        together.arrive_and_wait();
        on_thread[i] = play_through(f, number, keys);
        lend_canvas(nullptr);
    };
    std::thread first(player, 0, std::cref(a), 1, std::cref(keys_a));
    std::thread second(player, 1, std::cref(b), 2, std::cref(keys_b));
    first.join();
    second.join();

    const std::array<const Run*, 2> alone = {&alone_a, &alone_b};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(on_thread[i].ran, 3000) << "game " << i;
        EXPECT_TRUE(on_thread[i].game == alone[i]->game) << "game " << i;
        EXPECT_EQ(on_thread[i].samples, alone[i]->samples) << "game " << i;
        EXPECT_EQ(on_thread[i].picture, alone[i]->picture) << "game " << i;
    }
    EXPECT_FALSE(alone_a.picture == alone_b.picture);
    EXPECT_TRUE(sim::snapshot() == program_game);
    EXPECT_EQ(screen_pixels(), program_screen);
    EXPECT_EQ(pixels(program.s), program_playfield);
    for (Canvas& c : own) {
        destroy_bitmap(c.s);
        destroy_bitmap(c.s2);
        destroy_bitmap(c.shown);
    }
}

}  // namespace
