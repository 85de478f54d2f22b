// measure_log.cpp -- tick times and key arrivals for the measuring scripts (bench/measure_*.sh)
#include "game/measure_log.h"

#include <allegro.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace game::measure_log {

namespace {

// The monotonic time in nanoseconds, as the measuring scripts' own clocks read it.
long long now_ns() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The file an environment variable names, opened once for the whole run; none where it names none.
std::FILE* log_named_by(const char* variable) {
    const char* path = std::getenv(variable);
    return path && *path ? std::fopen(path, "w") : nullptr;
}

std::FILE* const tick_log = log_named_by("BRASTOK_TICK_LOG");
std::FILE* const key_log = log_named_by("BRASTOK_KEY_LOG");

void log_input(int scancode) {
    if (scancode & 0x80) return;  // a release
    std::fprintf(key_log, "input %lld %d\n", now_ns(), scancode);
    std::fflush(key_log);
}

}  // namespace

void tick_started() {
    static long ticks = 0;
    if (!tick_log || ++ticks % 100 != 0) return;
    std::fprintf(tick_log, "%ld %lld\n", ticks, now_ns());
    std::fflush(tick_log);
}

void keys_read() {
    if (!key_log) return;
    keyboard_lowlevel_callback = log_input;
    static std::array<bool, KEY_MAX> was{};
    for (int k = 1; k < KEY_MAX; ++k) {
        const bool held = key[k] != 0;
        if (held && !was[static_cast<std::size_t>(k)]) std::fprintf(key_log, "tick %lld %d\n", now_ns(), k);
        was[static_cast<std::size_t>(k)] = held;
    }
    std::fflush(key_log);
}

}  // namespace game::measure_log
