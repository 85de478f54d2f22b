// input_pump_allegro.cpp -- the library's background thread held while this thread waits on the X11 socket
#include "platform/input_pump.h"
#include "level/timing.h"
#include "platform/ending.h"
#include "platform/xwin_exports.h"

#include <allegro/platform/aintunix.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <thread>

namespace platform {

namespace {

// Events Xlib has already read off the socket: a poll on the socket would not see them.
bool events_queued() {
    _xwin_lock(nullptr);
    const bool queued = XEventsQueued(_xwin.display, QueuedAfterReading) > 0;
    _xwin_unlock(nullptr);
    return queued;
}

// True when the socket has something to read before `deadline`.
bool socket_ready(std::chrono::steady_clock::time_point deadline) {
    pollfd watched{ConnectionNumber(_xwin.display), POLLIN, 0};
    for (;;) {
        const auto left = std::max(deadline - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration{});
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        const timespec timeout{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
        const int ready = ppoll(&watched, 1, &timeout, nullptr);
        if (ready >= 0 || errno != EINTR || ending_requested() != 0) return ready > 0;
    }
}

// Sends what was drawn, then handles every event that has arrived; true when there was an event. The
// library's handler waits for the server (a round trip) and takes a bounded number of events a round,
// so it runs only while there are events. Sending may read events off the socket, so it comes first.
bool pump() {
    _xwin_lock(nullptr);
    XFlush(_xwin.display);
    _xwin_unlock(nullptr);
    bool any = false;
    while (events_queued()) {
        _xwin_handle_input();
        any = true;
    }
    return any;
}

}  // namespace

bool take_input() {
    if (!_xwin.display) return false;
    return pump();
}

InputPump::InputPump()
    // While the library warps the pointer itself (for a few dozen of its rounds after it places the
    // pointer at start), it counts its rounds to leave that mode: its thread runs free until then.
    : held_(_xwin.display && !_xwin.mouse_warped && _unix_bg_man && _unix_bg_man->multi_threaded) {
    if (!held_) return;
    // The thread stops before its next round and sleeps on a condition until released. A signal
    // meanwhile is only noted (ending.h), so nothing of the library runs while the thread is held.
    _unix_bg_man->disable_interrupts();
}

InputPump::~InputPump() {
    if (held_) _unix_bg_man->enable_interrupts();
}

bool InputPump::wait(std::chrono::steady_clock::time_point deadline) {
    if (!held_) {
        // The background thread takes the input; waking once a display frame follows the pointer.
        constexpr auto frame = std::chrono::microseconds(1'000'000 / level::retrace_hz);
        std::this_thread::sleep_until(std::min(deadline, std::chrono::steady_clock::now() + frame));
        return false;
    }
    if (pump()) return true;
    if (!socket_ready(deadline)) return false;
    pump();
    return true;
}

}  // namespace platform
