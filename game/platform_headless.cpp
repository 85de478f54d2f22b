// platform_headless.cpp -- game/platform.h without a display, for the tests and the level tool: records, never waits
#include "game/platform_headless.h"

#include "game/platform.h"

#include <utility>

namespace game::headless {

thread_local Log log;
thread_local std::function<void(int)> on_retrace;
thread_local std::function<void(int)> on_sample;

// Assigning a fresh Log sets every counter back to 0 and both volumes back to -1; the hooks are
// emptied so a later game on this thread calls nothing left from an earlier one.
void reset() {
    log = Log{};
    on_retrace = nullptr;
    on_sample = nullptr;
}

}  // namespace game::headless

namespace game::game_edge {

void play_sample(int index) {
    headless::log.samples.push_back(index);
    if (headless::on_sample) headless::on_sample(index);
}

// Headless play records which samples played, not how loud.
void set_sound(const ::platform::Sound&) {}

void play_music(int index) { headless::log.music.push_back(index); }

void set_volume(int digital, int midi) {
    headless::log.digital_volume = digital;
    headless::log.midi_volume = midi;
}

// The count goes up before the hook runs, so the first wait passes 1; a throw from the hook leaves
// this wait and the sequence that called it.
void wait_retrace() {
    ++headless::log.retraces;
    if (headless::on_retrace) headless::on_retrace(headless::log.retraces);
}

// The palette's own retrace wait is counted, so one call adds 1 to both retraces and palettes.
void set_palette(const PALETTE palette) {
    wait_retrace();
    set_palette_range(palette, 0, PAL_SIZE - 1, FALSE);
    ++headless::log.palettes;
}

bool start_timers() { return true; }

void count_timers() {}

void wait_tick() { ++headless::log.ticks_waited; }

// Only a change from going on to held adds a hold: two calls with true add 1, and a call with
// false adds 0.
void hold_still(bool held) {
    headless::log.holds += held && !headless::log.held_still;
    headless::log.held_still = held;
}

bool held_still() { return headless::log.held_still; }

// Returns the flag a test set and clears it, so only the next call sees true.
bool focus_lost() { return std::exchange(headless::log.focus_lost, false); }

void report(Event event) {
    headless::log.events.push_back(event);
}

void quit(const char* message, int status, bool to_stderr) {
    throw headless::Quit{message, status, to_stderr};
}

}  // namespace game::game_edge
