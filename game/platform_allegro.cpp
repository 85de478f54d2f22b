// platform_allegro.cpp -- the platform edge in play: Allegro's sound, presenting at each wait, the timers on one clock
#include "game/platform.h"

#include "game/measure_log.h"
#include "game/state.h"
#include "game/timers.h"
#include "level/timing.h"
#include "platform/display.h"
#include "platform/ending.h"
#include "platform/input_pump.h"
#include "platform/window.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace game::game_edge {

namespace {

// Once per frame, before each wait: a signal ends the program here, where the state is whole; the close
// button ends it at once with status 0, on any screen and without the credits that Esc at the title
// shows; F11 switches between window and full screen, and the finished picture is shown. The events
// that X11 has read off the connection while this thread sent pictures are handled first: the
// background thread wakes only for what is still on the connection.
void between_frames() {
    ::platform::take_input();
    ::platform::end_if_requested();
    if (::platform::close_requested()) ::platform::end_program(0, nullptr);
    static bool f11_was_down = false;
    const bool f11 = key[KEY_F11];
    if (f11 && !f11_was_down) ::platform::toggle_fullscreen();
    f11_was_down = f11;
    ::platform::present();
}

}  // namespace

namespace {

::platform::Sound sound;                 // the player's settings; the default plays as asked
std::atomic<bool> still{false};          // play held still: the timers move neither frme nor tme
TimerClock timers;                       // the three timers, counted when the main flow wakes
bool timers_started = false;
std::thread::id timers_thread;           // the main flow's: the program's game and its clocks

TimerClock::time_point clock_now() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Sleeps to an absolute moment of the monotonic clock, so that a late wake-up never shifts the next.
void sleep_until(TimerClock::time_point moment) {
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(moment);
    const timespec until{static_cast<time_t>(whole.count()), static_cast<long>((moment - whole).count())};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

}  // namespace

bool start_timers() {
    timespec probe;
    if (clock_gettime(CLOCK_MONOTONIC, &probe) != 0) return false;
    timers.start(clock_now());
    timers_started = true;
    timers_thread = std::this_thread::get_id();
    return true;
}

void count_timers() {
    // A game played apart on another thread has clocks of its own, which its player advances.
    if (timers_started && std::this_thread::get_id() == timers_thread) count_events(timers.take(clock_now()));
}

void set_sound(const ::platform::Sound& s) { sound = s; }

void play_sample(int index) {
    constexpr int volume = 55, pan = 55, centre = 128;
    ::play_sample(static_cast<SAMPLE*>(program.data[index].dat), volume * sound.effects / 100,
                  sound.centred ? centre : pan, 1000, 0);
}

void play_music(int index) { play_midi(static_cast<MIDI*>(program.data[index].dat), TRUE); }

void set_volume(int digital, int midi) { ::set_volume(digital, midi * sound.music / 100); }

void hold_still(bool held) {
    if (held == still) return;
    count_timers();  // the events until now count as they did; from now on they count as held
    still = held;
    if (held)
        midi_pause();
    else
        midi_resume();
}

bool held_still() { return still; }

bool focus_lost() { return ::platform::focus_lost(); }

void wait_retrace() {
    // vsync() does not pace at the display's rate under X11: the retrace is the next step of a 70 Hz
    // clock of our own, slept to rather than polled.
    between_frames();
    using clock = std::chrono::steady_clock;
    constexpr auto period = std::chrono::nanoseconds(1'000'000'000 / level::retrace_hz);
    static const clock::time_point epoch = clock::now();
    const auto steps = (clock::now() - epoch) / period + 1;
    std::this_thread::sleep_until(epoch + steps * period);
    count_timers();
}

void set_palette(const PALETTE palette) {
    wait_retrace();
    set_palette_range(palette, 0, PAL_SIZE - 1, FALSE);
}

void wait_tick() {
    between_frames();
    wait_for_tick(timers, clock_now, sleep_until);
    // The keys as the server has them now, for the tick about to start to read.
    ::platform::take_input();
    measure_log::tick_started();
    measure_log::keys_read();
}

// The player sees each turn in its own sequence; nothing else listens.
void report(Event) {}

void quit(const char* message, int status, bool to_stderr) {
    // Leave graphics mode first, so the message is seen.
    ::platform::close_display();
    if (gfx_driver) set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    if (to_stderr) {
        std::fprintf(stderr, "brastok: %s\n", message);
        std::fflush(stderr);
    } else {
        std::fputs(message, stdout);
        std::fflush(stdout);
    }
    std::exit(status);
}

}  // namespace game::game_edge
