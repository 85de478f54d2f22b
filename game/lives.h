// lives.h -- losing a life, and the game-over sequence when none is left
#pragma once

namespace game {

// Runs the power-up countdown, then, when hero_hit2 is set, takes a life and puts the hero back on
// the start cell; at the last life plays the game-over sequence and sets tend. Last in every tick.
void check_dead();

}  // namespace game
