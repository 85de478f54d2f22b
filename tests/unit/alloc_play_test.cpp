// alloc_play_test.cpp -- play allocates nothing after start-up: every allocation of the program is
// counted while ticks run, through a level's exit and the load of the next level, and while a
// recording grows and is brought up to date on disk
#include "game/platform_headless.h"
#include "game/recording.h"
#include "game/route.h"
#include "game/sim.h"
#include "game/state.h"
#include "game/the_game.h"
#include "tests/support/allegro_env.h"
#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* allocate(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

namespace fs = std::filesystem;
namespace sim = game::sim;

// Counts the allocations of what `run` does.
template <class Run>
long allocations_of(Run run) {
    allocations = 0;
    counting = true;
    run();
    counting = false;
    return allocations;
}

TEST(NoAllocationInPlay, ThroughALevelsExitAndTheLoadOfTheNext) {
    DATAFILE* data = test_env::start();
    test_files::InTempFolder folder("alloc_play");
    for (int n = 1; n <= 3; ++n) {
        const std::string name = "level" + std::to_string(n) + ".lvx";
        fs::copy_file(fs::path(RUN_DIR) / name, name);
    }
    std::vector<game::Keys> route;
    std::string error;
    ASSERT_TRUE(game::read_route(std::string(LEVELS_DIR) + "/level1.route", route, error)) << error;
    sim::open(data);
    sim::start_files();
    // The headless edge's own log is the test's, not the game's: room for it is made first.
    game::headless::log.samples.reserve(1 << 20);
    game::headless::log.events.reserve(1 << 10);

    const long counted = allocations_of([&] {
        for (game::Keys k : route)
            if (!sim::step(k)) break;
        for (int i = 0; i < 200; ++i) sim::step(sim::key_d);  // on into level 2
    });
    ASSERT_FALSE(game::headless::log.events.empty());
    EXPECT_EQ(game::headless::log.events.front(), game::game_edge::Event::level_exit);
    EXPECT_EQ(game::play.game.curlev, 2);
    EXPECT_EQ(counted, 0);
}

TEST(NoAllocationInPlay, ARecordingGrowsAndIsSavedWithoutAllocating) {
    const test_files::TempFolder dir("alloc_recording");
    const std::string path = dir.file("run.route");
    game::Recording recording;
    std::string error;
    ASSERT_TRUE(recording.start(path, error)) << error;
    std::vector<game::Keys> expected;
    expected.reserve(20000);
    level::Status saved;
    const long counted = allocations_of([&] {
        for (int t = 0; t < 20000; ++t) {
            const auto k = static_cast<game::Keys>((t / 37) % 16);
            ASSERT_TRUE(recording.add(k));
            expected.push_back(k);
            if (t % 60 == 59) saved = recording.save(false);
        }
    });
    EXPECT_TRUE(saved.ok) << saved.text;
    EXPECT_EQ(counted, 0);
    std::vector<game::Keys> back;
    ASSERT_TRUE(game::read_route(path, back, error)) << error;
    EXPECT_EQ(back, std::vector<game::Keys>(expected.begin(), expected.begin() + 19980));
}

}  // namespace
