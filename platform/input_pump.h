// input_pump.h -- waiting for the window's input on the calling thread, the library's background thread held
#pragma once

#include <chrono>

namespace platform {

// Sends what was drawn, then handles on the calling thread every window event that has arrived, without
// waiting: the keys are then as fresh as the server has them, not as of the background thread's last
// round. True when there was an event; false at once where the library has no X11 window.
bool take_input();

// While an InputPump lives, the library's background thread (which otherwise wakes every millisecond to
// poll X11) is held, and the owner's thread reads the window's input itself in wait(). A program that
// waits this way costs nothing while nothing happens and still takes a click the moment it arrives.
// Only for a program without sound: the background thread also feeds the sound card.
class InputPump {
public:
    InputPump();
    ~InputPump();
    InputPump(const InputPump&) = delete;
    InputPump& operator=(const InputPump&) = delete;

    // Sends what was drawn, takes the input already there, then sleeps until more input arrives (and
    // takes it) or `deadline` passes. True when input was taken. Where the thread is not held, it
    // sleeps a display frame at most and leaves the input to the thread.
    bool wait(std::chrono::steady_clock::time_point deadline);

private:
    bool held_;  // false where the library has no X11 window or no background thread to hold, or needs it
};

}  // namespace platform
