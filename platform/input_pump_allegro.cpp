// input_pump_allegro.cpp -- the library's background thread held while this thread waits on the X11 socket
#include "platform/input_pump.h"
#include "platform/xwin_exports.h"

#include <allegro/platform/aintunix.h>

#include <poll.h>
#include <pthread.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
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
        if (ready >= 0 || errno != EINTR) return ready > 0;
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

InputPump::InputPump()
    // While the library warps the pointer itself (for a few dozen of its rounds after it places the
    // pointer at start), it counts its rounds to leave that mode: its thread runs free until then.
    : held_(_xwin.display && !_xwin.mouse_warped && _unix_bg_man && _unix_bg_man->multi_threaded) {
    if (!held_) return;
    // The library's handler for these signals aborts instead of closing down while its thread is held,
    // so they are held back until the release (the library's other threads block them).
    sigemptyset(&deferred_);
    for (const int signal : {SIGINT, SIGQUIT, SIGTERM}) sigaddset(&deferred_, signal);
    pthread_sigmask(SIG_BLOCK, &deferred_, &before_);
    // The thread stops before its next round and sleeps on a condition until released.
    _unix_bg_man->disable_interrupts();
}

InputPump::~InputPump() {
    if (!held_) return;
    _unix_bg_man->enable_interrupts();
    // A signal that came meanwhile gets the library's clean path here rather than in its handler, which
    // would abort if the released thread had just taken the X11 lock.
    const timespec now{0, 0};
    const int signal = sigtimedwait(&deferred_, nullptr, &now);
    if (signal > 0) {
        allegro_exit();  // puts the signal handlers back as they were before the library
        std::fprintf(stderr, "Shutting down Allegro due to signal #%d\n", signal);
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
        std::raise(signal);
        std::_Exit(128 + signal);  // the signal was ignored before the library took it: end all the same
    }
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

bool InputPump::wait(std::chrono::steady_clock::time_point deadline) {
    if (!held_) {
        // The background thread takes the input; waking once a display frame follows the pointer.
        constexpr auto frame = std::chrono::microseconds(1'000'000 / 70);
        std::this_thread::sleep_until(std::min(deadline, std::chrono::steady_clock::now() + frame));
        return false;
    }
    if (pump()) return true;
    if (!socket_ready(deadline)) return false;
    pump();
    return true;
}

}  // namespace platform
