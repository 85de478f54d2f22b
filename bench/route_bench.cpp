// route_bench.cpp -- the route search on a shipped level: every candidate move restores and copies the game's state
#include "search.h"

#include "game/platform_headless.h"
#include "game/sim.h"
#include "game/state.h"
#include "level/level_file.h"
#include "tests/support/allegro_env.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Play that nobody watches draws into one-pixel bitmaps, as lvtool sets it up: the search's own cost.
struct Unwatched {
    BITMAP *s = game::program.s, *s2 = game::program.s2, *shown = screen;
    Unwatched() {
        game::program.s = create_bitmap(1, 1);
        game::program.s2 = create_bitmap(1, 1);
        screen = create_bitmap(1, 1);
    }
    ~Unwatched() {
        destroy_bitmap(game::program.s);
        destroy_bitmap(game::program.s2);
        destroy_bitmap(screen);
        game::program.s = s;
        game::program.s2 = s2;
        screen = shown;
    }
};

void route_search(benchmark::State& state) {
    DATAFILE* data = test_env::start();
    const Unwatched unwatched;
    game::sim::open(data);
    game::headless::reset();
    level::Image image;
    const std::string path = std::string(RUN_DIR) + "/level1.lvx";
    if (!level::read_file(path.c_str(), image).ok) {
        state.SkipWithError("cannot read level1.lvx from the built game");
        return;
    }
    lvtool::SearchOptions options;
    options.enemies = true;
    options.threads = static_cast<int>(state.range(0));
    long ticks = 0;
    for (auto _ : state) {
        const lvtool::SearchResult r = lvtool::find_route(image, 1, options);
        if (!r.found) state.SkipWithError("no route found");
        ticks += r.ticks_run;
    }
    // The search's cost is nearly all simulated ticks: this says what one costs here.
    state.counters["ticks_simulated"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
}
// On the calling thread alone, then on one thread a core.
BENCHMARK(route_search)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", [](const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
});

}  // namespace
