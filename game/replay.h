// replay.h -- a game played with its keys written down tick by tick, or played back from them
#pragma once

#include "game/route.h"

#include <vector>

namespace game {

// Plays one game from the state in force (a new game, or the start after the title) until Esc,
// the game over or, when replaying, the end of `keys`. Recording appends each tick's keys to
// `keys`; replaying holds each tick's keys from it and ignores every key but Esc. Either way the
// frame and seconds clocks follow the tick count as in the simulation, not the timers, so a
// replay runs the same as the recording did. Returns the ticks played.
int play_keys(std::vector<Keys>& keys, bool replaying);

// Whether the timer callbacks leave the frame and seconds clocks alone (while play_keys runs).
bool clocks_follow_ticks();

}  // namespace game
