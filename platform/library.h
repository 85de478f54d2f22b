// library.h -- starting the library so that waiting costs little, and its sound without its noise
#pragma once

#include <string>

namespace platform {

// allegro_init with timer slack for the library's background thread only (the one that polls X11
// and the sound every millisecond); the main thread and the timer thread keep the normal slack.
// Then the program's own handling of its endings (watch_endings in ending.h), `program` naming it in
// messages. Returns allegro_init's result.
int start_library(const char* program);

// Why start_library failed, for its one-line message: the library's own reason, or, where it gives
// none, what is wrong with the display it needs ("no display: DISPLAY is not set").
std::string start_failure();

// install_timer for a program that installs no timer callbacks and reads no timer counters (the
// editor): the library's timer thread gets a large timer slack, so it wakes a few times a second
// instead of 37. Returns install_timer's result.
int install_idle_timer();

// install_sound with automatic detection, with the sound library's own error lines kept off the
// terminal. False when play will be silent.
bool install_sound_quietly();

}  // namespace platform
