// replay.h -- a game played with its keys written down tick by tick, or played back from them
#pragma once

#include "game/recording.h"
#include "game/route.h"

#include <vector>

namespace game {

// Starts a new game (init2) and plays it until Esc, the game over or, when replaying, the end of
// `keys`. Replaying holds each tick's keys from `keys` and ignores every key but Esc and the pause. The frame and
// seconds clocks follow the tick count as in the simulation, not the timers, from before init2
// resets them, so a replay runs the same as the recording did. Each tick's keys go to `recording`
// when there is one, and about every second the recording's file is brought up to date; a recording
// that has reached 24 hours of play ends the game. Returns the ticks played.
int play_keys(const std::vector<Keys>& keys, bool replaying, Recording* recording);

// The ticks play_keys has played so far (0 before it starts), for the line an ending prints.
int ticks_played();

// Whether play_keys has begun.
bool keyed_play_begun();

// Whether the timer callbacks leave the frame and seconds clocks alone (while play_keys runs).
bool clocks_follow_ticks();

// Whether the timer callbacks move the frame and seconds clocks: not while the ticks drive them,
// nor while play is paused.
bool timers_move_clocks();

}  // namespace game
