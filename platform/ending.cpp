// ending.cpp -- the program's own signal handlers, the X11 connection's loss, and the hooks run at the end
#include "platform/ending.h"
#include "platform/xwin_exports.h"

#include <X11/Xlib.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <pthread.h>
#include <string>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::array<int, 4> ending_signals = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// A fault of the program itself, and what its line calls it.
struct CrashSignal {
    int signal;
    const char* what;
};
constexpr std::array<CrashSignal, 5> crash_signals = {{
    {SIGSEGV, "segmentation fault (SIGSEGV)"},
    {SIGFPE, "floating-point exception (SIGFPE)"},
    {SIGILL, "illegal instruction (SIGILL)"},
    {SIGBUS, "bus error (SIGBUS)"},
    {SIGABRT, "aborted (SIGABRT)"},
}};

std::array<std::atomic<EndingHook>, 8> hooks{};
std::atomic<int> requested{0};  // a signal number, or lost_display
constexpr int lost_display = -1;
std::atomic<bool> ending{false};
std::array<bool, ending_signals.size()> ignored_at_launch{};
bool launch_noted = false;
const char* name = "program";
pthread_t main_thread;
std::atomic<int> crash{0};              // the first crash's signal, once one came
std::atomic<pthread_t> crash_thread{};  // the thread that handles it

// `signal` goes to `handler`, and this thread takes it even where it was blocked.
void handle_here(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
}

// Ends the process by `signal` itself, its default action back: the shell sees 128 plus the signal,
// and a crash leaves a core where the system keeps them.
[[noreturn]] void end_by(int signal) {
    handle_here(signal, SIG_DFL);
    raise(signal);
    _exit(128 + signal);
}

void on_signal(int signal) {
    // Only noted here: the main flow ends the program where its state is whole.
    int none = 0;
    requested.compare_exchange_strong(none, signal);
}

// The crash's line, built without the heap and sent with one write: the program's own state, the
// allocator's included, may be what broke.
void write_crash_line(int signal) {
    const char* what = "a fault";
    for (const CrashSignal& c : crash_signals)
        if (c.signal == signal) what = c.what;
    std::array<char, 160> line;
    std::size_t n = 0;
    for (const char* part : {name, ": crashed: ", what})
        for (; *part && n < line.size() - 1; ++part) line[n++] = *part;
    line[n++] = '\n';
    const ssize_t ignored = write(STDERR_FILENO, line.data(), n);
    (void)ignored;
}

void on_watchdog(int) { end_by(crash); }

// Full screen at a size the display did not offer makes the library switch the display's mode, which
// would outlive the program. A window, and full screen at the desktop's own size, need nothing: the
// X server takes the windows and the grabs back when the connection closes. Xlib is no place for a
// signal handler: this is done only when no thread is inside the library's X11 calls, and under a
// watchdog that ends the process by the crash's own signal all the same if it hangs for a second.
void restore_display_mode() {
#ifdef ALLEGRO_XWINDOWS_WITH_XF86VIDMODE
    if (!_xwin.display || !_xwin.orig_modeinfo || _xwin.lock_count != 0) return;
    handle_here(SIGALRM, on_watchdog);
    alarm(1);
    XF86VidModeLockModeSwitch(_xwin.display, _xwin.screen, False);
    XF86VidModeSwitchToMode(_xwin.display, _xwin.screen, _xwin.orig_modeinfo);
    XFlush(_xwin.display);
    alarm(0);
#endif
}

// The library's own handler for these aborts the process, with no word, whenever its thread is held
// (as the editor's waits hold it): the true signal, a core and a line say more about what broke.
void on_crash(int signal) {
    int none = 0;
    if (!crash.compare_exchange_strong(none, signal)) {
        // An abort while this thread handles its crash ends the process by the first crash's signal
        // at once; a crash of another thread at the same time gives that thread a moment to finish.
        if (pthread_equal(crash_thread.load(), pthread_self())) end_by(none);
        const timespec moment{1, 0};
        nanosleep(&moment, nullptr);
        end_by(signal);
    }
    crash_thread = pthread_self();
    write_crash_line(signal);
    restore_display_mode();
    end_by(signal);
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
    if (const int signal = crash) end_by(signal);  // the display went while a crash was being handled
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
    // Taken back from the library, whose handlers it installed as it started. Each crash signal is
    // held while one is handled, so a fault in the handler ends the process by its own signal.
    struct sigaction crashed {};
    crashed.sa_handler = on_crash;
    sigemptyset(&crashed.sa_mask);
    for (const CrashSignal& c : crash_signals) sigaddset(&crashed.sa_mask, c.signal);
    for (const CrashSignal& c : crash_signals) sigaction(c.signal, &crashed, nullptr);
}

int ending_requested() { return requested; }

void end_if_requested() {
    const int signal = requested;
    if (signal == 0) return;
    if (signal == lost_display) end_program(1, lost_display_message().c_str());
    const std::string message = std::string("ended by SIG") + sigabbrev_np(signal);
    finish(message.c_str());
    end_by(signal);  // the shell's usual status for a signal
}

void end_program(int status, const char* message) {
    finish(message);
    _exit(status);
}

}  // namespace platform
