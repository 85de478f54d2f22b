// screens_bench.cpp -- one title frame and one credits fire frame, drawn as the game draws them
#include "game/credits.h"
#include "game/state.h"
#include "game/title.h"
#include "level/geometry.h"
#include "tests/support/allegro_env.h"

#include <benchmark/benchmark.h>

namespace {

// Each iteration draws one title frame into program.s, which is made the playfield's size only if
// nothing set it before, copies its 318 x 199 corner to the screen, and steps the motion so the
// next iteration draws the next frame.
void title_frame(benchmark::State& state) {
    game::program.data = test_env::start();
    if (!game::program.s) game::program.s = create_bitmap(level::playfield_w, level::playfield_h);
    game::TitleMotion motion;
    for (auto _ : state) {
        game::draw_title(motion);
        blit(game::program.s, screen, 0, 0, 0, 0, 318, 199);
        motion.step();
        benchmark::DoNotOptimize(screen->line[0][0]);
    }
}
BENCHMARK(title_frame);

// The hotspots are seeded spread across 0..319 by i * 37 mod 320 (hotspot 9: 333 mod 320 = 13).
// Each iteration then draws the bottom line and cools the fire once.
void credits_fire_frame(benchmark::State& state) {
    game::program.data = test_env::start();
    for (int i = 0; i < game::hotspots; ++i) game::hotspot[i] = (i * 37) % 320;
    for (auto _ : state) {
        game::draw_bottom_line_of_fire();
        game::cool_fire();
        benchmark::DoNotOptimize(screen->line[100][0]);
    }
}
BENCHMARK(credits_fire_frame);

}  // namespace
