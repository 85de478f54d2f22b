// lives.h -- losing a life, and the game-over sequence when none is left
#pragma once

namespace game {

struct PlayState;

// Runs the power-up countdown, then, when hero_hit2 is set, takes a life and puts the hero back on
// the start cell; at the last life reports the game over (play.tick.pending). Last in every tick.
void check_dead(PlayState& play);

// The game over, run by the main loop after the tick that took the last life: blocks for 342
// retraces showing the final score while the picture drops and runs off, then sets tend.
void game_over(PlayState& play);

}  // namespace game
