// tick.h -- one game tick, the restart for a new game, and the play palette
#pragma once

#include "game/state.h"
#include "level/level_file.h"

namespace game {

// One tick of play in its fixed order, without the wait for the next 15 ms event. It reports the
// sequence the loop must run next: at the level exit the tick stops where the hero reached it.
Pending run_tick(PlayState& play);

// Runs what a tick reported, between ticks: the level exit, then the rest of its tick on the new
// level, then the game over if that tick took the last life. Effects come in the order they would
// if the sequences ran inside the tick.
void run_pending(PlayState& play, Pending pending);

// The picture of the state the tick and its sequences left, drawing only (no contact test, no
// animation step), copied to the screen: shown at once rather than composed by the next tick. Nothing
// after the game over, whose last picture stays.
void show_tick_result(PlayState& play);

// A tick as the game plays it: run_tick, what it reported, then the picture of its result.
void play_tick(PlayState& play);

// Runs ticks, each with the keys and pads read first and followed by the wait for the next event and
// the pause when one is asked for, until Esc (or Back) is down or the game ended; returns how many
// ticks ran.
long play_game(PlayState& play);

// Resets everything for a new game from level 1.
void init2(PlayState& play);

// The same new game, played on `image` as level `number` instead of level1.lvx: for the
// simulation and the tools, which build their levels in memory.
void init2_from(PlayState& play, const level::Image& image, int number);

// The game palette with entries 192..254 replaced by a ramp of pure blue.
void apply_play_palette();

}  // namespace game
