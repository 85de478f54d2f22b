// state.h -- every program-wide variable of the game, grouped by lifetime; defined once in state.cpp
#pragma once

#include "level/catalogue.h"
#include "level/cells.h"
#include "level/enemy_types.h"
#include "level/level_file.h"

#include <allegro.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace game {

// ---- Program: the clocks, the data file and the two bitmaps, set up once by main ----

extern std::atomic<int> frme;       // frame clock: +1 every 10 ms, 0..1000 then 0
extern std::atomic<uint8_t> sync;   // pacing counter: +1 every 15 ms, wraps at 256; cleared each tick
extern std::atomic<int> tme;        // seconds counter: +1 every 1000 ms, 0..1000 then 0
extern DATAFILE* data;              // brastok.dat; object k is data[k]
extern BITMAP* s;                   // 352 x 232 off-screen playfield
extern BITMAP* s2;                  // 800 x 232 backdrop
extern int tend;                    // 1 ends the current game (game over); main clears it before each title
extern int kp;                      // title result: 0 running, 1 start, 2 quit

// ---- Level: the map and the enemy table, rebuilt by every load ----

struct Nasty {
    int32_t type, x, y, x2, extra;  // the file's placement record
    int32_t xo, yo, frame, cx, cy, flip;
    bool operator==(const Nasty&) const = default;
};

extern std::array<int32_t, level::cells> level;  // cell (x, y) at x * 100 + y; -1 empty
extern int ncount;                               // highest enemy slot in use, 0..300
extern std::array<Nasty, level::slots> nasty;    // live enemy table
extern level::Image lve_fle;                     // the last level file read
constexpr int fsize = level::fsize;

// The cell at (x, y); cells outside the map read as empty.
inline int32_t cell(int x, int y) { return level::cell_at(level, x, y); }
inline void set_cell(int x, int y, int32_t code) {
    if (level::on_map(x, y)) level[level::cell_word(x, y)] = code;
}

// Sets every word of all 301 slots to -1.
void empty_nasties();

// ---- Game: the hero, lives, score and the power-up state ----

enum Action : int32_t {
    act_stand = 0,
    act_run_left = 1,
    act_run_right = 2,
    act_jump_left = 3,
    act_jump_right = 4,
    act_wack = 5,
    act_jump_up = 7,
};

struct Hero {
    int32_t x, y;        // map column and row of the hero's top-left cell
    int32_t xo, yo;      // pixel offsets into that cell, 0..15
    int32_t dir;         // 1 right, 0 left
    int32_t speed;       // pixels per tick for running, jumping, falling and scrolling
    int32_t frame;       // data-file object shown
    int32_t jrise;       // vertical jump counter
    int32_t jdelta;      // +1 rising, -1 after a sideways jump's apex
    int32_t jvy;         // pixels added to yo per jump tick
    int32_t jstep;       // ticks of the sideways jump so far
    int32_t jheight;     // 33, 66 with Double Jump
    int32_t jlength;     // 44, 88 with Double Jump
    int32_t run_delay;   // frame-clock units between run frames
    int32_t jump_delay;  // ... between jump frames
    int32_t wack_delay;  // ... between club frames
    int32_t anim_time;   // frme at the last animation step
    int32_t action;      // Action
    int32_t lives;
    int32_t score;
    int32_t wacking;     // 1 while a club swing is under way
    int32_t airborne;    // 1 from take-off to landing
    bool operator==(const Hero&) const = default;
};

constexpr int32_t norm_hero_speed = 2;
constexpr int32_t norm_jump_height = 33;
constexpr int32_t norm_jump_length = 44;

extern Hero hero;

constexpr std::array<int32_t, 7> hrun = {43, 42, 44, 48, 45, 46, 41};
constexpr std::array<int32_t, 5> hjump = {54, 55, 53, 57, 58};
constexpr std::array<int32_t, 7> hwack = {50, 51, 52, 56, 52, 51, 50};
extern int hrun_point;   // never reset after program start
extern int hjump_point;  // 0 at every landing
extern int hwack_point;  // 0 before and after a swing

extern int spec_flag;     // running power-up: 0 none, 1 speed, 2 reverse, 3 invincible, 4 jump, 6 die
extern int invince_flag;  // 1 while Invincible runs
extern int reverse_flag;  // 1 while Reverse Keys runs
extern int tme2;          // tme at the power-up's start or last countdown step
extern int tme3;          // seconds left of the power-up; shown on the status line

extern int hero_hit2;  // 1: the hero loses a life at the end of this tick
extern int hero_hit;   // outcome of the last contact test
extern int curlev;     // level being played, 1..3
extern int startx;     // the level's start cell
extern int starty;

extern int can_mve_left;   // 1: the hero may move left this tick
extern int can_mve_right;  // 1: the hero may move right this tick
extern std::array<int32_t, level::obj::tile_last + 1> c_mov;  // per cell code: -1 solid sideways, 0 passable

// Sets every hero field to its start value and clears hero_hit and hero_hit2.
void init_hero();
// Ends any running power-up; tme2 keeps its value.
void reset_special();

// ---- Enemy types: fixed tables and the per-type animation state ----

// The fixed per-type tables, made from one row per type under level/.
constexpr int enemy_types = level::enemy_types;
using level::nastydim;
using level::ndly2;
using level::nfr;
using level::nme2;
using level::nme3;
using level::nme4;
using level::nmve;
extern std::array<int32_t, enemy_types> ndly;     // frme at each type's last frame step
extern std::array<int32_t, enemy_types> mvpoint;  // each type's current frame; never reset

// ---- Camera, backdrop, water and the defeat puff ----

extern int lxoff;    // map column at the playfield's left edge, 0..78
extern int lyoff;    // map row at the playfield's top edge, 0..86
extern int lxoff2;   // x of the shown window inside the playfield, 0..15
extern int lyoff2;   // y of the shown window inside the playfield, 0..15
extern int paralax;  // x of the shown part of the backdrop, 0..480

extern int water_pointer;  // water frame shown, 273 or 274; never reset
extern int water_timer;    // frme at the last water step

extern int deadanim;     // 1 while the puff plays, -1 idle
extern int deadanimx;    // playfield position of the puff, -1 idle
extern int deadanimy;
extern int deadanimfr;   // puff frame, 33..38
extern int deadanimtm1;  // frme at the last puff step
extern int deadanimtm2;  // puff step delay

// Sets the defeat-puff variables to their idle values.
void init_dead_stuff();

// ---- Sound table of the items ----

// Sample played for item code c is smple[c - 139].
constexpr std::array<int32_t, 36> smple = {
    524, 524, 517, 532, 532, 532, 533, 524, 534, 524, 524, 524, 522, 529, 534, 529, 524, 521,
    524, 524, 532, 524, 524, 527, 524, 523, 532, 532, 524, 524, 524, 524, 534, 526, 532, 519,
};

}  // namespace game
