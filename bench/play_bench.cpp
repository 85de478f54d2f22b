// play_bench.cpp -- one whole tick of play, everything but the wait, on a crowded level, against the 15 ms budget
#include "game/sim.h"
#include "game/state.h"
#include "game/the_game.h"
#include "level/catalogue.h"
#include "level/cells.h"
#include "tests/support/allegro_env.h"
#include "tests/support/recording_platform.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

namespace {

namespace obj = level::obj;

bool harmless_tile(int code) { return !level::is_deadly(code) && !level::is_exit(code); }

// Every cell of the first view a tile, and all 301 enemies patrolling inside the 23 columns the
// enemy pass scans.
level::Image crowded_level() {
    level::Image image = level::new_image();
    int code = obj::tile_first;
    for (int x = 0; x < 30; ++x)
        for (int y = 80; y < level::map_size; ++y) {
            while (!harmless_tile(code)) code = code == obj::tile_last ? obj::tile_first : code + 1;
            image[level::cell_word(x, y)] = code;
            code = code == obj::tile_last ? obj::tile_first : code + 1;
        }
    image[level::cell_word(5, 90)] = obj::start_marker;
    for (int i = 0; i < level::slots; ++i) {
        const int x = i % 18, y = 85 + i % 14;
        level::set_slot(image, i, {i % level::enemy_types, x, y, x + 5, y});
    }
    image[level::ncount_word] = level::max_ncount;
    return image;
}

void whole_tick(benchmark::State& state) {
    game::sim::open(test_env::start());
    game::recording::reset();  // sounds and retraces go to the recorder, never to a device
    const level::Image image = crowded_level();
    game::sim::start(image);
    game::play.game.invince_flag = 1;  // the hero runs among the enemies without losing his lives
    int tick = 0;
    double busy_ns = 0;
    for (auto _ : state) {
        const uint8_t keys = (tick++ / 40) % 2 == 0 ? game::sim::key_d : game::sim::key_s;
        const auto begin = std::chrono::steady_clock::now();
        if (!game::sim::step(keys)) state.SkipWithError("the game ended");
        busy_ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
        benchmark::DoNotOptimize(screen->line[0][0]);
    }
    // Time per tick in per cent of the 15 ms between two ticks.
    state.counters["budget_percent"] = benchmark::Counter(busy_ns / 15e6 * 100, benchmark::Counter::kAvgIterations);
}
// Noise on a shared machine only ever adds time, so the fastest of the repetitions is reported too.
BENCHMARK(whole_tick)->Repetitions(5)->ComputeStatistics("min", [](const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
});

}  // namespace
