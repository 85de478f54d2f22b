// hero.h -- the hero's controls and one tick of each of his actions, with their frame animations
#pragma once

namespace game {

struct PlayState;

// Reads the four control keys (reversed while Reverse Keys runs) and may start a new action.
void chk_action(PlayState& play);
// Runs one tick of the current action. An action that reaches the level exit stops at its ground
// check; finish_move then runs the rest of it once the next level is loaded.
void do_action(PlayState& play);
void finish_move(PlayState& play);

void hp_stand(PlayState& play);
void hrun_left(PlayState& play);
void hrun_right(PlayState& play);
void hp_jleft(PlayState& play);
void hp_jright(PlayState& play);
void hp_jumpup(PlayState& play);
void hp_wack(PlayState& play);

// One animation step attempt each; the step comes when its delay has passed on the frame clock.
void run_animation(PlayState& play);
void jump_animation(PlayState& play);
void wack_animation(PlayState& play);

}  // namespace game
