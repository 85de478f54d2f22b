// state.cpp -- the game's state structs, defined once, and the resets that are not a plain assignment
#include "game/state.h"

namespace game {

std::atomic<int> frme{0};
std::atomic<uint8_t> sync{0};
std::atomic<int> tme{0};
Program program;
PlayState play;

void reset_game(int number) {
    play.game = GameState{};
    curlev = number;
    hero_hit = 0;
    hero_hit2 = 0;
}

void init_hero() {
    hero = Hero{};
    hero_hit = 0;
    hero_hit2 = 0;
}

void reset_special() {
    hero.jheight = norm_jump_height;
    hero.jlength = norm_jump_length;
    hero.speed = norm_hero_speed;
    invince_flag = 0;
    reverse_flag = 0;
    spec_flag = 0;
    tme3 = 0;
}

void init_dead_stuff() { play.game.puff = DefeatPuff{}; }

void empty_nasties() {
    for (Nasty& n : nasty) n = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
}

void reset_level() {
    ndly.fill(0);
    empty_nasties();
    lxoff = 0;
    lyoff = start_row;
    lxoff2 = 0;
    lyoff2 = 0;
    water_timer = 0;
}

void reset_clocks() {
    frme = 0;
    tme = 0;
    tme2 = 0;
    tme3 = 0;
}

}  // namespace game
