// sim.h -- play run headless and deterministically: a level, the keys of each tick, a clock driven 15 ms a tick
#pragma once

#include "game/state.h"
#include "level/level_file.h"

#include <allegro.h>

#include <array>
#include <cstdint>
#include <span>
#include <type_traits>

namespace game::sim {

// The keys held during one tick, as bits: the actions the tick's key tests read (S, D, Space, M),
// and Esc, which the simulation writes into key[].
enum Keys : uint8_t {
    none = 0,
    key_s = 1,      // run left
    key_d = 2,      // run right
    key_space = 4,  // jump
    key_m = 8,      // club
    key_esc = 16,   // ends the game at the end of the tick
};

// The simulated timers' phases: milliseconds towards each timer's next event.
struct SimClock {
    int32_t ms_frme = 0, ms_tme = 0, ms_sync = 0;
    bool ended = false;  // the game ended (Esc or game over); later steps run nothing
    bool operator==(const SimClock&) const = default;
};

// Everything a tick reads or writes, for comparing runs and for tools that judge a level. Tools copy
// it as bytes, so it must stay a plain struct.
struct Snapshot {
    PlayState play;
    int32_t frme, tme, sync;
    SimClock clock;
    bool operator==(const Snapshot&) const = default;
};
static_assert(std::is_trivially_copyable_v<Snapshot>, "the route search copies snapshots as bytes");

// Makes play runnable without a display, once per process after Allegro is installed with 8-bit
// colour: the passability table, the playfield and backdrop bitmaps, and a memory bitmap as the
// screen when there is none. `datafile` stands for brastok.dat and must outlive every run.
void open(DATAFILE* datafile);

// A new game from a fresh program state on `image`, played as level `number` (the level exit then
// loads the file of the next number from the current directory).
void start(const level::Image& image, int number = 1);

// A new game from the level files in the current directory, as the game starts one.
void start_files();

// Advances the three timers by `ms` simulated milliseconds, each firing as its callback would.
void advance_clock(int ms);

// The frame and seconds clocks alone, with the same phases: what the real game runs on instead of
// its timers while it records or replays, so that its run is the simulation's run of the same keys.
void advance_play_clocks(int ms);

// One tick with `keys` held, then 15 ms of clock. False once the game has ended (Esc or game over);
// later calls run nothing.
bool step(uint8_t keys);

// One tick as step plays it, except that a tick that reaches the level exit stops there and ends
// the run, with neither the exit's sequence nor the next level: for tools that judge one level.
// What the tick reported.
Pending step_to_exit(uint8_t keys);

// A game of its own, apart from the program's: its state and its clocks, started as `start`
// starts one. Games apart take turns with `step(game, keys)`; the program's game is not touched.
// Games apart may be played on several threads at once, each thread drawing into bitmaps of its
// own (lend_canvas) once `open` has run; a level exit that loads the next level's file reads it
// through the program's one file image, so such play stays on one thread.
Snapshot start_apart(const level::Image& image, int number = 1);

// One tick of a game apart, as `step` runs one of the program's game.
bool step(Snapshot& game, uint8_t keys);

// One tick of a game apart, as `step_to_exit` runs one of the program's game.
Pending step_to_exit(Snapshot& game, uint8_t keys);

// Steps through `keys`, one entry a tick, until the game ends; the number of ticks run.
int run(std::span<const uint8_t> keys);

// Runs `n` ticks with the same keys held; the number of ticks run.
int run(int n, uint8_t keys);

bool ended();

Snapshot snapshot();

// Puts a run back exactly where `snapshot` found it, so a tool can try several futures from one tick.
void restore(const Snapshot& t);

}  // namespace game::sim
