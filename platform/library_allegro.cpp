// library_allegro.cpp -- the library's start with a slack background thread, and a quiet sound start
#include "platform/library.h"

#include "platform/ending.h"

#include <allegro.h>

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// The background thread sleeps 1 ms at a time; with this slack the kernel may let it sleep up to
// 5 ms longer, waking it together with other work. Measured with bench/measure_keys.sh, busy and
// quiet: slacks of 0 to 10 ms gave the same delay of a key, 20 ms added 4-5 ms; but this thread also
// feeds the sound card, and at 10 ms the sound test no longer heard the jump's sample in time.
constexpr unsigned long background_slack_ns = 5'000'000;

// With no timer of the program's own, the timer thread still wakes every 27 ms to count time; a program
// that reads no timer lets it sleep up to this much longer.
constexpr unsigned long idle_timer_slack_ns = 100'000'000;

}  // namespace

int start_library(const char* program) {
    note_launch_signals();
    // Slack is per thread and inherited by threads created meanwhile: allegro_init creates the
    // background thread, install_timer (later, with the normal slack back) the timer thread.
    prctl(PR_SET_TIMERSLACK, background_slack_ns, 0, 0, 0);
    const int result = allegro_init();
    prctl(PR_SET_TIMERSLACK, 0, 0, 0, 0);  // 0: back to this thread's default
    if (result == 0) watch_endings(program);
    return result;
}

int install_idle_timer() {
    prctl(PR_SET_TIMERSLACK, idle_timer_slack_ns, 0, 0, 0);
    const int result = install_timer();
    prctl(PR_SET_TIMERSLACK, 0, 0, 0, 0);
    return result;
}

std::string start_failure() {
    if (allegro_error[0]) return allegro_error;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return "no display: DISPLAY is not set";
    return std::string("cannot open the display ") + display + " (DISPLAY)";
}

bool install_sound_quietly() {
    // The sound library prints its failed device searches on standard error; one line of our own says
    // what matters. Only this call is silenced.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
    const int result = install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr);
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    return result == 0 && digi_driver && digi_driver->id != DIGI_NONE;
}

}  // namespace platform
