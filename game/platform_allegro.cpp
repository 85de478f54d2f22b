// platform_allegro.cpp -- the platform edge in play: Allegro's sound, presenting at each wait, the waits
#include "game/platform.h"

#include "game/state.h"
#include "platform/display.h"
#include "platform/window.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace game::platform {

using namespace std::chrono_literals;

namespace {

// vsync() does not pace at the display's rate under X11, so the retrace is a 70 Hz counter of our own.
std::atomic<int> retraces{0};

void retrace_inc() { ++retraces; }
END_OF_FUNCTION(retrace_inc)

// Once per frame, before each wait: the close button ends the program as Esc at the title would, F11
// switches between window and full screen, and the finished picture is shown.
void between_frames() {
    if (::platform::close_requested()) {
        ::platform::close_display();
        std::exit(0);
    }
    static bool f11_was_down = false;
    const bool f11 = key[KEY_F11];
    if (f11 && !f11_was_down) ::platform::toggle_fullscreen();
    f11_was_down = f11;
    ::platform::present();
}

}  // namespace

bool start_retrace_clock() {
    LOCK_FUNCTION(retrace_inc);
    return install_int_ex(retrace_inc, BPS_TO_TIMER(70)) == 0;
}

void play_sample(int index) {
    ::play_sample(static_cast<SAMPLE*>(data[index].dat), 55, 55, 1000, 0);
}

void play_music(int index) { play_midi(static_cast<MIDI*>(data[index].dat), TRUE); }

void set_volume(int digital, int midi) { ::set_volume(digital, midi); }

void wait_retrace() {
    between_frames();
    const int seen = retraces;
    while (retraces == seen) rest(1);
}

void set_palette(const PALETTE palette) {
    wait_retrace();
    set_palette_range(palette, 0, PAL_SIZE - 1, FALSE);
}

namespace {

// For measuring (make measure): with BRASTOK_TICK_LOG naming a file, every 100th tick writes the tick
// count and the monotonic time in nanoseconds there.
std::FILE* const tick_log = [] {
    const char* path = std::getenv("BRASTOK_TICK_LOG");
    return path && *path ? std::fopen(path, "w") : nullptr;
}();

void log_tick() {
    static long ticks = 0;
    if (!tick_log || ++ticks % 100 != 0) return;
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(tick_log, "%ld %lld\n", ticks, static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(tick_log);
}

}  // namespace

void wait_tick() {
    // Sleeping instead of spinning. The next event is due 15 ms after the last one seen, so most of the
    // wait is one sleep; only the last two milliseconds are polled. Pacing still comes from sync alone.
    between_frames();
    using clock = std::chrono::steady_clock;
    static clock::time_point last_event = clock::now();
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(last_event + 15ms - clock::now());
    if (sync == 0 && left.count() > 3) rest(static_cast<unsigned>(left.count() - 2));
    while (sync == 0) rest(1);
    last_event = clock::now();
    log_tick();
}

void quit(const char* message, int status, bool to_stderr) {
    // Leave graphics mode first, so the message is seen.
    ::platform::close_display();
    if (gfx_driver) set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    if (to_stderr) {
        std::fprintf(stderr, "brastok: %s\n", message);
        std::fflush(stderr);
    } else {
        std::fputs(message, stdout);
        std::fflush(stdout);
    }
    std::exit(status);
}

}  // namespace game::platform
