// state.cpp -- the game's state structs, defined once, and the resets that are not a plain assignment
#include "game/state.h"

#include "game/platform.h"

namespace game {

thread_local constinit std::atomic<int> frme{0};
thread_local constinit std::atomic<uint8_t> sync{0};
thread_local constinit std::atomic<int> tme{0};
Program program;

namespace {

// The bitmaps lent to this thread's play; null: the program's.
thread_local constinit const Canvas* lent_canvas = nullptr;

}  // namespace

Canvas canvas() { return lent_canvas != nullptr ? *lent_canvas : Canvas{program.s, program.s2, screen}; }

void lend_canvas(const Canvas* bitmaps) { lent_canvas = bitmaps; }

void reset_game(PlayState& play, int number) {
    play.game = GameState{};
    play.game.curlev = number;
    play.tick.hero_hit = 0;
    play.tick.hero_hit2 = 0;
}

void init_hero(PlayState& play) {
    play.game.hero = Hero{};
    play.tick.hero_hit = 0;
    play.tick.hero_hit2 = 0;
}

void reset_special(PlayState& play) {
    play.game.hero.jheight = norm_jump_height;
    play.game.hero.jlength = norm_jump_length;
    play.game.hero.speed = norm_hero_speed;
    play.game.invince_flag = 0;
    play.game.reverse_flag = 0;
    play.game.spec_flag = 0;
    play.game.tme3 = 0;
}

void init_dead_stuff(PlayState& play) { play.game.puff = DefeatPuff{}; }

void empty_nasties(PlayState& play) {
    for (Nasty& n : play.level.nasty) n = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
}

void reset_level(PlayState& play) {
    play.level.ndly.fill(0);
    empty_nasties(play);
    play.level.lxoff = 0;
    play.level.lyoff = start_row;
    play.level.lxoff2 = 0;
    play.level.lyoff2 = 0;
    play.level.water_timer = 0;
}

void reset_clocks(PlayState& play) {
    game_edge::count_timers();  // the events before the reset are wiped with it
    frme = 0;
    tme = 0;
    play.game.tme2 = 0;
    play.game.tme3 = 0;
}

}  // namespace game
