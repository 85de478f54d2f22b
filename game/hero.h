// hero.h -- the hero's controls and one tick of each of his actions, with their frame animations
#pragma once

namespace game {

// Reads the four control keys (reversed while Reverse Keys runs) and may start a new action.
void chk_action();
// Runs one tick of the current action. An action that reaches the level exit stops at its ground
// check; finish_move then runs the rest of it once the next level is loaded.
void do_action();
void finish_move();

void hp_stand();
void hrun_left();
void hrun_right();
void hp_jleft();
void hp_jright();
void hp_jumpup();
void hp_wack();

// One animation step attempt each; the step comes when its delay has passed on the frame clock.
void run_animation();
void jump_animation();
void wack_animation();

}  // namespace game
