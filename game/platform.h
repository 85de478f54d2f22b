// platform.h -- the game's edge to timers, sound, the retrace and failure exits; Allegro in play, a recorder in tests
#pragma once

#include "platform/settings.h"

#include <allegro.h>

namespace game::game_edge {

// Plays data-file sample `index` at volume 55, pan 55, frequency 1000, without looping.
void play_sample(int index);

// The player's sound settings: the effects' volume and the music's as a share of the volumes the game
// asks for, and the effects at the centre (pan 128) instead of pan 55. The default changes nothing.
void set_sound(const ::platform::Sound& sound);

// Starts data-file MIDI `index` from its beginning, looping.
void play_music(int index);

// Digital and MIDI volume, 0..255.
void set_volume(int digital, int midi);

// Waits for the next vertical retrace (70 a second).
void wait_retrace();

// Sets the whole palette, waiting for the retrace first as the display would.
void set_palette(const PALETTE palette);

// Starts the frame, pacing and seconds timers (timers.h) at this moment. False when the program's
// clock cannot be read; the game cannot be paced then.
bool start_timers();

// Counts the timers' events up to this moment into frme, sync and tme. The main flow calls it just
// before it sets one of them to 0, so that the reset wipes every event before it, as with timers that
// count on their own. Headless play's clock is advanced by its caller: nothing to count there.
void count_timers();

// Waits until the 15 ms pacing counter has moved on since the tick cleared it.
void wait_tick();

// Holds play still (true) or lets it go on (false): the music pauses and later resumes where it
// was, and the frame and seconds clocks stop counting.
void hold_still(bool held);

// Whether play is held still; the timers ask.
bool held_still();

// True once after the window has lost the keyboard focus.
bool focus_lost();

// The turns of a game that the tools judge a run by.
enum class Event {
    level_exit,  // the hero stepped on the exit: the bonus sequence and the next level follow
    game_over,   // the last life is lost: the final-score sequence follows and the game ends
};

// Play reports `event` as its sequence begins, before its first sound or retrace wait.
void report(Event event);

// Ends the program: leaves graphics mode, prints `message` (as given, no line end added) and exits.
// Messages of the game's own faults go to standard error with a line end; "Can't find level data"
// goes to standard output exactly as it stands.
[[noreturn]] void quit(const char* message, int status, bool to_stderr);

}  // namespace game::game_edge
