// timing.h -- the two clocks play is paced by: the game's tick and the display's retrace
#pragma once

namespace level {

// One tick of play every 15 ms: the pacing timer's period, and the clocks' step in a simulated tick.
constexpr int tick_ms = 15;

// The vertical retraces that the pictures wait for, 70 a second.
constexpr int retrace_hz = 70;

}  // namespace level
