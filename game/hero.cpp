// hero.cpp -- the hero's key map, one tick of each action, and the run, jump and club frame animations
#include "game/hero.h"

#include "game/clock.h"
#include "game/platform.h"
#include "game/state.h"
#include "game/terrain.h"
#include "level/geometry.h"

namespace game {

namespace {

void start_jump(int32_t action) {
    hero.airborne = 1;
    hero.jrise = 0;
    hero.jdelta = 1;
    hero.jvy = -hero.speed;
    if (action != act_jump_up) hero.jstep = 0;  // the straight jump keeps no horizontal count
    hero.action = action;
    platform::play_sample(level::obj::snd_jump);
}

// Carries xo into the column and keeps the column inside the map.
void carry_x() {
    level::carry(hero.x, hero.xo);
    if (hero.x < 0) {
        hero.x = 0;
        hero.xo = 0;
    }
    if (hero.x > level::map_size - 1) {
        hero.x = level::map_size - 1;
        hero.xo = 0;
    }
}

void carry_y() { level::carry(hero.y, hero.yo); }

void run(int32_t dir, int can_move) {
    run_animation();
    hero.dir = dir;
    if (can_move == 1) hero.xo += dir == 1 ? hero.speed : -hero.speed;
    carry_x();
    chk_drop();
    hero.action = act_stand;
}

void jump_sideways(int32_t dir, int32_t action) {
    hero.dir = dir;
    jump_animation();
    hero.yo += hero.jvy;
    can_mve();
    const int can_move = dir == 1 ? can_mve_right : can_mve_left;
    if (can_move == 1) hero.xo += dir == 1 ? hero.speed : -hero.speed;
    hero.jstep += 1;
    hero.jrise += hero.jdelta;
    if (hero.jrise > hero.jheight / hero.speed) {  // apex: level flight from here
        hero.jvy = 0;
        hero.jdelta = -1;
    }
    if (hero.jstep > hero.jlength / hero.speed) {  // descent: fall until chk_drop lands him
        hero.jvy = 0;
        chk_drop();
    } else {
        hero.action = action;
    }
    carry_y();
    carry_x();
}

}  // namespace

void chk_action() {
    if (hero.airborne == 1 || hero.wacking == 1) return;
    const bool rev = reverse_flag == 1;
    const int left = rev ? KEY_D : KEY_S;
    const int right = rev ? KEY_S : KEY_D;
    const int jump = rev ? KEY_M : KEY_SPACE;
    const int club = rev ? KEY_SPACE : KEY_M;
    if (key[left] && key[jump]) {
        start_jump(act_jump_left);
    } else if (key[right] && key[jump]) {
        start_jump(act_jump_right);
    } else if (key[left]) {
        hero.action = act_run_left;
    } else if (key[right]) {
        hero.action = act_run_right;
    } else if (key[jump]) {
        start_jump(act_jump_up);
    } else if (key[club]) {
        hero.wacking = 1;
        hero.action = act_wack;
    }
}

void do_action() {
    switch (hero.action) {
    case act_stand: hp_stand(); break;
    case act_run_left: hrun_left(); break;
    case act_run_right: hrun_right(); break;
    case act_jump_left: hp_jleft(); break;
    case act_jump_right: hp_jright(); break;
    case act_wack: hp_wack(); break;
    case act_jump_up: hp_jumpup(); break;
    default: break;
    }
}

void hp_stand() {
    hero.anim_time = frme;
    hero.frame = level::obj::hero_stand;
    chk_drop();
}

void hrun_left() { run(0, can_mve_left); }
void hrun_right() { run(1, can_mve_right); }
void hp_jleft() { jump_sideways(0, act_jump_left); }
void hp_jright() { jump_sideways(1, act_jump_right); }

void hp_jumpup() {
    jump_animation();
    hero.yo += hero.jvy;
    hero.jrise += hero.jdelta;
    if (hero.jrise > hero.jheight / hero.speed) {
        hero.jvy = 0;
        hero.action = act_jump_up;
        chk_drop();
    } else {
        hero.action = act_jump_up;
    }
    carry_y();
}

void hp_wack() {
    wack_animation();
    if (hwack_point == 0) {
        hero.wacking = 0;
        hero.action = act_stand;
    } else {
        hero.action = act_wack;
    }
}

void run_animation() {
    if (step_due(hero.anim_time, hero.run_delay)) {
        ++hrun_point;
        hero.anim_time = frme;
    }
    if (hrun_point > 6) hrun_point = 0;
    hero.frame = hrun[hrun_point];
}

void jump_animation() {
    if (step_due(hero.anim_time, hero.jump_delay)) {
        ++hjump_point;
        hero.anim_time = frme;
    }
    if (hjump_point > 3) {
        hjump_point = 4;  // the last frame is held for the rest of the jump
        hrun_point = 0;
    } else {
        hero.frame = hjump[hjump_point];
    }
}

void wack_animation() {
    if (step_due(hero.anim_time, hero.wack_delay)) {
        ++hwack_point;
        hero.anim_time = frme;
    }
    if (hwack_point > 6) {
        hwack_point = 0;  // the swing is over
        hrun_point = 0;
    } else {
        hero.frame = hwack[hwack_point];
    }
}

}  // namespace game
