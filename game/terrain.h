// terrain.h -- what the cells beside and under the hero mean: walls, ground, falling, water, hazards, the exit
#pragma once

namespace game {

struct PlayState;

// Fills the passability table c_mov; once, first thing at start-up.
void init_c_mov();

// Sets can_mve_left and can_mve_right from the screen edges and the solid cells beside the hero.
void can_mve(PlayState& play);

// Acts on the cells under the hero's feet: the level exit, water, hazards, ground or a fall. The
// exit is only reported (play.tick.pending): the tick stops there and the main loop runs level_exit.
void chk_drop(PlayState& play);

// The level exit, run by the main loop between ticks: blocks for 342 retraces while the bonus
// picture slides down and off to the right, then adds the bonus and starts the next level.
void level_exit(PlayState& play);

}  // namespace game
