// state.cpp -- definitions and start values of the game's program-wide variables, and their resets
#include "game/state.h"

namespace game {

// Program
std::atomic<int> frme{0};
std::atomic<uint8_t> sync{0};
std::atomic<int> tme{0};
DATAFILE* data = nullptr;
BITMAP* s = nullptr;
BITMAP* s2 = nullptr;
int tend = 0;
int kp = 0;

// Level
std::array<int32_t, level::cells> level{};
int ncount = 0;
std::array<Nasty, level::slots> nasty{};
level::Image lve_fle{};

void empty_nasties() {
    for (Nasty& n : nasty) n = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
}

// Game
Hero hero{};
int hrun_point = 0;
int hjump_point = 0;
int hwack_point = 0;
int spec_flag = 0;
int invince_flag = 0;
int reverse_flag = 0;
int tme2 = 0;
int tme3 = 0;
int hero_hit2 = 0;
int hero_hit = 0;
int curlev = 1;
int startx = 0;
int starty = 0;
int can_mve_left = 0;
int can_mve_right = 0;
std::array<int32_t, level::obj::tile_last + 1> c_mov{};

void init_hero() {
    hero = Hero{};
    hero.dir = 1;
    hero.speed = norm_hero_speed;
    hero.frame = 41;
    hero.jheight = norm_jump_height;
    hero.jlength = norm_jump_length;
    hero.run_delay = 6;
    hero.jump_delay = 8;
    hero.wack_delay = 3;
    hero.action = act_stand;
    hero.lives = 3;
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

// Enemy types
std::array<int32_t, enemy_types> ndly{};
std::array<int32_t, enemy_types> mvpoint{};

// Camera, backdrop, water, puff
int lxoff = 0;
int lyoff = 0;
int lxoff2 = 0;
int lyoff2 = 0;
int paralax = 0;
int water_pointer = 273;
int water_timer = 0;
int deadanim = -1;
int deadanimx = -1;
int deadanimy = -1;
int deadanimfr = 33;
int deadanimtm1 = 0;
int deadanimtm2 = 8;

void init_dead_stuff() {
    deadanim = -1;
    deadanimx = -1;
    deadanimy = -1;
    deadanimfr = 33;
    deadanimtm1 = 0;
    deadanimtm2 = 8;
}

}  // namespace game
