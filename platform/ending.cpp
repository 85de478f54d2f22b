// ending.cpp -- the program's own signal handlers, the X11 connection's loss, and the hooks run at the end
#include "platform/ending.h"

#include <X11/Xlib.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <string>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::array<int, 4> ending_signals = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

std::array<std::atomic<EndingHook>, 8> hooks{};
std::atomic<int> requested{0};  // a signal number, or lost_display
constexpr int lost_display = -1;
std::atomic<bool> ending{false};
std::array<bool, ending_signals.size()> ignored_at_launch{};
bool launch_noted = false;
const char* name = "program";
pthread_t main_thread;

void on_signal(int signal) {
    // Only noted here: the main flow ends the program where its state is whole.
    int none = 0;
    requested.compare_exchange_strong(none, signal);
}

void write_line(const std::string& line) {
    const std::string text = line + "\n";
    const ssize_t ignored = write(STDERR_FILENO, text.data(), text.size());
    (void)ignored;
}

std::string lost_display_message() {
    const char* where = std::getenv("DISPLAY");
    return std::string("lost the connection to the display") + (where && *where ? std::string(" ") + where : "");
}

// X11 calls this when the connection to the display is gone; returning would let it end the
// program through exit(), whose library shutdown waits for a thread that may never stop.
int on_lost_display(Display*) {
    if (!pthread_equal(pthread_self(), main_thread)) {
        // Give the main flow a moment to end where its state is whole; it may be waiting for this
        // thread, so after that the ending is done here.
        int none = 0;
        requested.compare_exchange_strong(none, lost_display);
        for (int i = 0; i < 30 && !ending; ++i) usleep(10'000);
    }
    end_program(1, lost_display_message().c_str());
}

// The hooks, the message, the streams; the caller then ends the process.
void finish(const char* message) {
    if (ending.exchange(true)) {
        for (;;) pause();  // the thread that came first is ending the program
    }
    for (auto& hook : hooks)
        if (EndingHook h = hook) h();
    if (message) write_line(std::string(name) + ": " + message);
    std::fflush(stdout);
    std::fflush(stderr);
}

}  // namespace

void on_ending(EndingHook hook) {
    for (auto& slot : hooks) {
        EndingHook empty = nullptr;
        if (slot.compare_exchange_strong(empty, hook)) return;
    }
}

void note_launch_signals() {
    // Held back until watch_endings has our handlers in place: one that came while the library
    // started then reaches them, not the library's.
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : ending_signals) sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, nullptr);
    for (std::size_t i = 0; i < ending_signals.size(); ++i) {
        struct sigaction now {};
        sigaction(ending_signals[i], nullptr, &now);
        ignored_at_launch[i] = now.sa_handler == SIG_IGN;
    }
    launch_noted = true;
}

void watch_endings(const char* program) {
    name = program;
    main_thread = pthread_self();
    if (!launch_noted) note_launch_signals();
    for (std::size_t i = 0; i < ending_signals.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = ignored_at_launch[i] ? SIG_IGN : on_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(ending_signals[i], &action, nullptr);
    }
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : ending_signals) sigaddset(&held, signal);
    pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
    // A write to a display that has gone away then fails, and X11 reports the loss, instead of the
    // write killing the program.
    std::signal(SIGPIPE, SIG_IGN);
    XSetIOErrorHandler(on_lost_display);
}

int ending_requested() { return requested; }

void end_if_requested() {
    const int signal = requested;
    if (signal == 0) return;
    if (signal == lost_display) end_program(1, lost_display_message().c_str());
    const std::string message = std::string("ended by SIG") + sigabbrev_np(signal);
    finish(message.c_str());
    // The shell's usual status for a signal: end by the signal itself, its default action restored.
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);
}

void end_program(int status, const char* message) {
    finish(message);
    _exit(status);
}

}  // namespace platform
