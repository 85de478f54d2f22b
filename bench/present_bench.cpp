// present_bench.cpp -- one present of the native picture into a 32-bit window picture, at each scale, and
// beside it the library's public way of handing a picture to its screen
#include "platform/presenter.h"
#include "tests/support/allegro_env.h"

#include <benchmark/benchmark.h>

namespace {

// How the presented picture reaches the screen. The library's X11 screen is a linear 32-bit picture
// shared with the X server; a memory bitmap of the same size stands in for it here.
enum class Handover {
    direct,  // the presenter writes the screen's rows, and the driver is told which to send
    buffer,  // the presenter writes a picture of its own, blitted to the screen (the public drawing path)
};

// The game's 320 x 200 picture (arg 0: the scale) or the editor's 640 x 480 (arg 1 set), full of
// varied colours, into a window-sized 32-bit picture; the palette changes every present, as the
// worst case of the fire and the sequences.
void present_with(benchmark::State& state, Handover handover) {
    test_env::library();
    const int scale = static_cast<int>(state.range(0));
    const bool editor = state.range(1) != 0;
    const int w = editor ? 640 : 320, h = editor ? 480 : 200;
    BITMAP* native = create_bitmap_ex(8, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) native->line[y][x] = static_cast<unsigned char>((x ^ y) & 255);
    BITMAP* target = create_bitmap_ex(32, w * scale, h * scale);
    BITMAP* buffer = handover == Handover::buffer ? create_bitmap_ex(32, w * scale, h * scale) : nullptr;
    PALETTE palette[2];
    for (int i = 0; i < 256; ++i) {
        palette[0][i] = RGB{static_cast<unsigned char>(i & 63), static_cast<unsigned char>(i >> 2), 20, 0};
        palette[1][i] = RGB{20, static_cast<unsigned char>(i & 63), static_cast<unsigned char>(i >> 2), 0};
    }
    platform::Presenter presenter;
    const platform::Layout layout{w * scale, h * scale, scale, 0, 0, false};
    int frame = 0;
    for (auto _ : state) {
        presenter.present(*native, palette[frame++ & 1], buffer ? *buffer : *target, layout);
        if (buffer) blit(buffer, target, 0, 0, 0, 0, target->w, target->h);
        benchmark::DoNotOptimize(target->line[0][0]);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(w * scale) * h * scale * 4);
    if (buffer) destroy_bitmap(buffer);
    destroy_bitmap(target);
    destroy_bitmap(native);
}

void present_frame(benchmark::State& state) { present_with(state, Handover::direct); }
void present_buffer_blit(benchmark::State& state) { present_with(state, Handover::buffer); }

BENCHMARK(present_frame)->ArgsProduct({{1, 2, 3, 4}, {0}})->ArgsProduct({{1, 2}, {1}})->ArgNames({"scale", "editor"});
BENCHMARK(present_buffer_blit)->ArgsProduct({{1, 4}, {0}})->ArgsProduct({{2}, {1}})->ArgNames({"scale", "editor"});

}  // namespace
