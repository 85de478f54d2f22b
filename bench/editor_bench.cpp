// editor_bench.cpp -- the editor's full view redraw (map view, offset lines, overview) with 300 enemies placed
#include "editor/screen.h"
#include "editor/state.h"
#include "tests/support/allegro_env.h"

#include <benchmark/benchmark.h>

namespace {

// A busy level: tiles and items everywhere, and every slot an enemy whose ends lie in the view,
// so each of the 252 cells is compared with all 300 records and many sprites are drawn.
void fill_busy_level() {
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y)
            editor::model.map[x * 100 + y] = (x + y) % 3 == 0 ? 139 + x % 35 : 175 + (x * 7 + y) % 336;
    editor::model.ncount = 300;
    for (int i = 1; i <= 300; ++i) {
        const int x = i % 21;
        const int y = 87 + i % 12;
        editor::model.nasty[i] = {i % 14, x, y, (x + 5) % 21, y};
    }
    editor::session.lxoff = 0;
    editor::session.lyoff = 87;
}

void editor_view_redraw(benchmark::State& state) {
    editor::program.data = test_env::start(640, 480);
    if (!editor::program.s) editor::program.s = create_bitmap(320, 200);
    if (!editor::program.s2) editor::program.s2 = create_bitmap(100, 100);
    fill_busy_level();
    for (auto _ : state) {
        editor::disp_submp(editor::program.s);
        benchmark::DoNotOptimize(screen->line[100][100]);
    }
}
BENCHMARK(editor_view_redraw)->Unit(benchmark::kMicrosecond);

}  // namespace
