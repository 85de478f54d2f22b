// the_game.h -- the one game the program plays: what main, the replay, the simulation and the tests hand the rules
#pragma once

#include "game/state.h"

namespace game {

// The rules never name it: each takes the PlayState it works on, so two games can run side by side.
extern PlayState play;

}  // namespace game
