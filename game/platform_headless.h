// platform_headless.h -- the game's platform edge without a display: records sounds and events, counts retraces, throws on quit
#pragma once

#include "game/platform.h"

#include <functional>
#include <string>
#include <vector>

namespace game::headless {

struct Log {
    std::vector<int> samples;   // data-file indices of the samples played, in order
    std::vector<int> music;     // MIDI objects started
    std::vector<game_edge::Event> events;  // the level exits and game overs reported, in order
    int retraces = 0;           // retrace waits so far
    int ticks_waited = 0;       // tick waits so far
    int palettes = 0;           // whole-palette changes
    int digital_volume = -1;    // last volumes set
    int midi_volume = -1;
    int holds = 0;              // times play was held still
    bool held_still = false;    // play is held still now
    bool focus_lost = false;    // set by a test: the window has lost the focus (read once)
};

// The log and the hooks are one a thread: each thread's play records into its own, so games played on
// several threads at once never share one.
extern thread_local Log log;

// Called after each counted retrace with the count so far: lets a caller press keys, look at the
// screen, or stop a blocking sequence by throwing.
extern thread_local std::function<void(int retraces)> on_retrace;

// Called after each sample is logged: lets a test act in the middle of a tick.
extern thread_local std::function<void(int sample)> on_sample;

// Clears the calling thread's log and hooks.
void reset();

// What game_edge::quit throws instead of ending the program.
struct Quit {
    std::string message;
    int status;
    bool to_stderr;
};

}  // namespace game::headless
