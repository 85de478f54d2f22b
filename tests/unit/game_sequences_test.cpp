// game_sequences_test.cpp -- the level-exit and game-over sequences, every picture pinned on the built data file
#include "game/lives.h"
#include "game/sim.h"
#include "game/state.h"
#include "game/terrain.h"
#include "game/the_game.h"
#include "game/tick.h"
#include "tests/support/allegro_env.h"
#include "tests/support/recording_platform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

using namespace game;

namespace {

constexpr int pictures = 342;  // one a retrace: 100 falling, 242 running off

// FNV-1a over the 320 x 200 that each picture shows.
uint64_t shown_hash(BITMAP* b, uint64_t h = 14695981039346656037ull) {
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) h = (h ^ static_cast<uint8_t>(getpixel(b, x, y))) * 1099511628211ull;
    return h;
}

struct Pictures {
    uint64_t hash = 0;      // every picture's hash folded in order
    int count = 0;          // pictures seen
    int not_shown = 0;      // pictures that did not reach the screen as composed
};

struct Stop {};

// Runs `sequence` and folds in each picture as its retrace is awaited: the composed `s` is what the
// blit after the wait shows, so the screen at the next wait must hold the same picture. The last
// wait throws, so the level exit never goes on to load a level.
Pictures record(const std::function<void()>& sequence) {
    static Pictures run;
    static uint64_t composed;
    run = Pictures{};
    recording::on_retrace = [](int n) {
        if (n > 1 && shown_hash(screen) != composed) ++run.not_shown;
        composed = shown_hash(program.s);
        run.hash = (run.hash ^ composed) * 1099511628211ull;
        run.count = n;
        if (n == pictures) throw Stop{};
    };
    try {
        sequence();
    } catch (const Stop&) {
    }
    recording::reset();
    return run;
}

class Sequences : public ::testing::Test {
protected:
    void SetUp() override {
        sim::open(test_env::start());
        recording::reset();
        level::Image image = level::new_image();
        image[level::cell_word(10, 90)] = level::obj::start_marker;
        image[level::cell_word(10, 91)] = level::obj::exit_a;  // under the hero's feet
        sim::start(image);
        recording::reset();
        clear_to_color(screen, 0);
    }
    void TearDown() override { recording::reset(); }
};

// The expected hashes were taken from the two sequences as first written, each in its own rule
// file, by printing run.hash from this test; a change to how either is drawn must leave them be. The
// level exit's was taken again when its bonus picture gained a margin that keeps the chest off the text.
TEST_F(Sequences, LevelExitPicturesAreUnchanged) {
    const Pictures run = record([] {
        chk_drop(play);
        run_pending(play, static_cast<Pending>(play.tick.pending));
    });
    EXPECT_EQ(run.count, pictures);
    EXPECT_EQ(run.not_shown, 0);
    EXPECT_EQ(run.hash, 0x2494c829faea119eull) << std::hex << run.hash;
}

TEST_F(Sequences, GameOverPicturesAreUnchanged) {
    play.game.hero.lives = 1;
    play.game.hero.score = 1234560;
    play.tick.hero_hit2 = 1;
    const Pictures run = record([] {
        check_dead(play);
        run_pending(play, static_cast<Pending>(play.tick.pending));
    });
    EXPECT_EQ(run.count, pictures);
    EXPECT_EQ(run.not_shown, 0);
    EXPECT_EQ(run.hash, 0xee37f9e710b2f4feull) << std::hex << run.hash;
}

}  // namespace
