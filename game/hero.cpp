// hero.cpp -- the hero's key map, one tick of each action, and the run, jump and club frame animations
#include "game/hero.h"

#include "game/clock.h"
#include "game/platform.h"
#include "game/sim.h"
#include "game/state.h"
#include "game/terrain.h"
#include "level/geometry.h"

namespace game {

namespace {

// Sets up a jump: jrise counts from 0 upward by jdelta, and jvy = -speed lifts the hero by speed
// offset units a tick. Setting airborne makes chk_action ignore keys until the jump ends; jstep is
// reset only for the sideways jumps because hp_jumpup never reads it.
void start_jump(PlayState& play, int32_t action) {
    play.game.hero.airborne = 1;
    play.game.hero.jrise = 0;
    play.game.hero.jdelta = 1;
    play.game.hero.jvy = -play.game.hero.speed;
    if (action != act_jump_up) play.game.hero.jstep = 0;  // the straight jump keeps no horizontal count
    play.game.hero.action = action;
    game_edge::play_sample(level::obj::snd_jump);
}

// Carries xo into the column and keeps the column inside the map.
void carry_x(PlayState& play) {
    // After the carry, a column below 0 or past map_size - 1 is clamped and its offset zeroed, so
    // the hero stands flush at the map's first or last column.
    level::carry(play.game.hero.x, play.game.hero.xo);
    if (play.game.hero.x < 0) {
        play.game.hero.x = 0;
        play.game.hero.xo = 0;
    }
    if (play.game.hero.x > level::map_size - 1) {
        play.game.hero.x = level::map_size - 1;
        play.game.hero.xo = 0;
    }
}

// Unlike carry_x there is no clamp here, so the row can leave the map.
void carry_y(PlayState& play) { level::carry(play.game.hero.y, play.game.hero.yo); }

// True when the ground check found the exit: the move's remaining steps wait for the next level,
// where finish_move runs them.
bool stopped_at_exit(PlayState& play, MoveRest rest) {
    // Only pending_level_exit stops a move; `rest` names the steps the caller skipped, which
    // finish_move replays after the next level is loaded.
    if (play.tick.pending != pending_level_exit) return false;
    play.tick.move_rest = rest;
    return true;
}

// dir 1 is right and 0 is left. The frame animates even when can_move is 0, so a blocked hero runs
// on the spot. Action falls back to act_stand each tick, so running goes on only while chk_action
// sees the key again.
void run(PlayState& play, int32_t dir, int can_move) {
    run_animation(play);
    play.game.hero.dir = dir;
    if (can_move == 1) play.game.hero.xo += dir == 1 ? play.game.hero.speed : -play.game.hero.speed;
    carry_x(play);
    chk_drop(play);
    if (stopped_at_exit(play, rest_stand)) return;
    play.game.hero.action = act_stand;
}

// The height changes first, then can_mve tests left and right at that new height before the
// sideways step is taken.
void jump_sideways(PlayState& play, int32_t dir, int32_t action) {
    play.game.hero.dir = dir;
    jump_animation(play);
    play.game.hero.yo += play.game.hero.jvy;
    can_mve(play);
    const int can_move = dir == 1 ? play.tick.can_mve_right : play.tick.can_mve_left;
    if (can_move == 1) play.game.hero.xo += dir == 1 ? play.game.hero.speed : -play.game.hero.speed;
    play.game.hero.jstep += 1;
    play.game.hero.jrise += play.game.hero.jdelta;
    // With speed 3 and jheight 20, 20 / 3 truncates to 6, so the apex comes on the tick jrise
    // reaches 7. After that jdelta counts jrise down, but jvy stays 0.
    if (play.game.hero.jrise > play.game.hero.jheight / play.game.hero.speed) {  // apex: level flight from here
        play.game.hero.jvy = 0;
        play.game.hero.jdelta = -1;
    }
    // Past the length, the action is not reassigned, so whatever chk_drop sets on landing stands.
    if (play.game.hero.jstep > play.game.hero.jlength / play.game.hero.speed) {  // descent: fall until chk_drop lands him
        play.game.hero.jvy = 0;
        chk_drop(play);
        if (stopped_at_exit(play, rest_carry_yx)) return;
    } else {
        play.game.hero.action = action;
    }
    // The row is carried before the column, the same order finish_move uses for rest_carry_yx.
    carry_y(play);
    carry_x(play);
}

}  // namespace

// A jump or a swing therefore runs to its end without new keys starting anything.
void chk_action(PlayState& play) {
    if (play.game.hero.airborne == 1 || play.game.hero.wacking == 1) return;
    // The actions of the tick, from whichever keys or buttons gave them (the input layer), in the
    // places of S, D, Space and M: Reverse Keys exchanges them as it exchanges those keys.
    const Keys held = play.tick.keys;
    // For example, with reverse_flag 1 the S bit (left) steers right, and the M bit jumps.
    const bool rev = play.game.reverse_flag == 1;
    const Keys left = rev ? sim::key_d : sim::key_s;
    const Keys right = rev ? sim::key_s : sim::key_d;
    const Keys jump = rev ? sim::key_m : sim::key_space;
    const Keys club = rev ? sim::key_space : sim::key_m;
    const auto down = [held](Keys k) { return (held & k) != 0; };
    // The order sets priority: a jump with a direction beats running, running beats a straight
    // jump, and the club is taken only when no movement key is held. Holding left, right and jump
    // together jumps left.
    if (down(left) && down(jump)) {
        start_jump(play, act_jump_left);
    } else if (down(right) && down(jump)) {
        start_jump(play, act_jump_right);
    } else if (down(left)) {
        play.game.hero.action = act_run_left;
    } else if (down(right)) {
        play.game.hero.action = act_run_right;
    } else if (down(jump)) {
        start_jump(play, act_jump_up);
    } else if (down(club)) {
        play.game.hero.wacking = 1;
        play.game.hero.action = act_wack;
    }
}

// An action outside these cases does nothing this tick.
void do_action(PlayState& play) {
    switch (play.game.hero.action) {
    case act_stand: hp_stand(play); break;
    case act_run_left: hrun_left(play); break;
    case act_run_right: hrun_right(play); break;
    case act_jump_left: hp_jleft(play); break;
    case act_jump_right: hp_jright(play); break;
    case act_wack: hp_wack(play); break;
    case act_jump_up: hp_jumpup(play); break;
    default: break;
    }
}

// Clearing move_rest afterwards makes a second call do nothing.
void finish_move(PlayState& play) {
    switch (play.tick.move_rest) {
    case rest_stand: play.game.hero.action = act_stand; break;
    case rest_carry_y: carry_y(play); break;
    case rest_carry_yx:
        carry_y(play);
        carry_x(play);
        break;
    default: break;
    }
    play.tick.move_rest = rest_none;
}

// The animation clock is re-marked on every standing tick, so the first step of the next animation
// is measured from the last standing tick.
void hp_stand(PlayState& play) {
    play.game.hero.anim_time = frme;
    play.game.hero.frame = level::obj::hero_stand;
    chk_drop(play);
}

void hrun_left(PlayState& play) { run(play, 0, play.tick.can_mve_left); }
void hrun_right(PlayState& play) { run(play, 1, play.tick.can_mve_right); }
void hp_jleft(PlayState& play) { jump_sideways(play, 0, act_jump_left); }
void hp_jright(PlayState& play) { jump_sideways(play, 1, act_jump_right); }

// There is no horizontal step and no jstep. Once jrise passes the apex, jvy stays 0 and chk_drop
// runs each tick until it lands him.
void hp_jumpup(PlayState& play) {
    jump_animation(play);
    play.game.hero.yo += play.game.hero.jvy;
    play.game.hero.jrise += play.game.hero.jdelta;
    if (play.game.hero.jrise > play.game.hero.jheight / play.game.hero.speed) {
        play.game.hero.jvy = 0;
        play.game.hero.action = act_jump_up;
        chk_drop(play);
        if (stopped_at_exit(play, rest_carry_y)) return;
    } else {
        play.game.hero.action = act_jump_up;
    }
    carry_y(play);
}

// The swing ends on the tick wack_animation leaves hwack_point at 0.
void hp_wack(PlayState& play) {
    wack_animation(play);
    if (play.lasting.hwack_point == 0) {
        play.game.hero.wacking = 0;
        play.game.hero.action = act_stand;
    } else {
        play.game.hero.action = act_wack;
    }
}

// hrun_point cycles through 0..6, the seven run frames. It is checked after the increment, so 7
// wraps to 0 before it indexes hrun.
void run_animation(PlayState& play) {
    if (step_due(play.game.hero.anim_time, play.game.hero.run_delay)) {
        ++play.lasting.hrun_point;
        play.game.hero.anim_time = frme;
    }
    if (play.lasting.hrun_point > 6) play.lasting.hrun_point = 0;
    play.game.hero.frame = hrun[play.lasting.hrun_point];
}

// Once the point passes 3 it is held at 4, and frame is no longer written, so hjump[3] stays on
// show. hrun_point is reset so the next run starts from its first frame.
void jump_animation(PlayState& play) {
    if (step_due(play.game.hero.anim_time, play.game.hero.jump_delay)) {
        ++play.lasting.hjump_point;
        play.game.hero.anim_time = frme;
    }
    if (play.lasting.hjump_point > 3) {
        play.lasting.hjump_point = 4;  // the last frame is held for the rest of the jump
        play.lasting.hrun_point = 0;
    } else {
        play.game.hero.frame = hjump[play.lasting.hjump_point];
    }
}

// When the point passes 6, this tick keeps hwack[6] on show and resets the point to 0, which
// hp_wack takes as the swing's end.
void wack_animation(PlayState& play) {
    if (step_due(play.game.hero.anim_time, play.game.hero.wack_delay)) {
        ++play.lasting.hwack_point;
        play.game.hero.anim_time = frme;
    }
    if (play.lasting.hwack_point > 6) {
        play.lasting.hwack_point = 0;  // the swing is over
        play.lasting.hrun_point = 0;
    } else {
        play.game.hero.frame = hwack[play.lasting.hwack_point];
    }
}

}  // namespace game
