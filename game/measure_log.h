// measure_log.h -- the timing logs that make measure reads, written only where the environment names a file
#pragma once

namespace game::measure_log {

// Called as each tick starts, after its wait: every 100th tick writes the tick count and the monotonic
// time in nanoseconds to the file BRASTOK_TICK_LOG names.
void tick_started();

// Called as each tick starts, after its wait: with BRASTOK_KEY_LOG naming a file, "input NS SCANCODE"
// when the library's input thread takes a key press, and "tick NS SCANCODE" for each key this tick
// finds newly held.
void keys_read();

}  // namespace game::measure_log
