// recording_platform.h -- the platform edge for headless tests: records sounds, counts retraces, throws on quit
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace game::recording {

struct Log {
    std::vector<int> samples;   // data-file indices of the samples played, in order
    std::vector<int> music;     // MIDI objects started
    int retraces = 0;           // retrace waits so far
    int ticks_waited = 0;       // tick waits so far
    int palettes = 0;           // whole-palette changes
    int digital_volume = -1;    // last volumes set
    int midi_volume = -1;
};

extern Log log;

// Called after each counted retrace with the count so far: lets a test press keys or look at the screen.
extern std::function<void(int retraces)> on_retrace;

// Clears the log and the hook.
void reset();

// What platform::quit throws instead of ending the test program.
struct Quit {
    std::string message;
    int status;
    bool to_stderr;
};

}  // namespace game::recording
