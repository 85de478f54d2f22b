// state.h -- the game's state in one struct per lifetime, named at each use (`play.game.hero`), and the resets
#pragma once

#include "game/input.h"
#include "level/catalogue.h"
#include "level/cells.h"
#include "level/enemy_types.h"
#include "level/item_types.h"
#include "level/level_file.h"

#include <allegro.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace game {

// ---- Program: the clocks, the data file, the bitmaps and the fixed tables, set up once by main ----

// The clocks of the game played on this thread, one set a thread. The program's game is played on the
// main thread, which counts the timers' events into its clocks itself each time it wakes
// (game/timers.h); the main flow otherwise only reads them or sets them to 0. A thread that plays
// games apart lends its clocks to each game for its tick (sim::step), so games on other threads never
// share them.
extern thread_local constinit std::atomic<int> frme;      // frame clock: +1 every 10 ms, 0..1000 then 0
extern thread_local constinit std::atomic<uint8_t> sync;  // pacing counter: +1 every 15 ms, wraps at 256; cleared each tick
extern thread_local constinit std::atomic<int> tme;       // seconds counter: +1 every 1000 ms, 0..1000 then 0

constexpr int hotspots = 48;  // the credits' fire

struct Program {
    DATAFILE* data = nullptr;  // brastok.dat; object k is data[k]
    BITMAP* s = nullptr;       // off-screen playfield, level::playfield_w x playfield_h
    BITMAP* s2 = nullptr;      // backdrop, level::backdrop_w x backdrop_h
    int kp = 0;                // title result: 0 running, 1 start, 2 quit
    std::array<int32_t, level::obj::tile_last + 1> c_mov{};  // per cell code: -1 solid sideways, 0 passable
    level::Image lve_fle{};    // the last level file read
    std::array<int, hotspots> hotspot{};  // columns of the credits fire's wandering hot spots
    const char* only_level = nullptr;     // --level: the one file every level number loads
    int backdrop = 0;                     // --backdrop: the level whose backdrop every level shows; 0: its own
    input::Controls controls;  // the keys bound to each action, the pads, the pause key's last state
};
extern Program program;

// The bitmaps a game composes into: the playfield, the backdrop and the picture shown.
struct Canvas {
    BITMAP* s = nullptr;
    BITMAP* s2 = nullptr;
    BITMAP* shown = nullptr;
};

// What the game played on this thread composes into: the program's own (s, s2 and the screen) on a
// thread that was lent none, so the program's game draws where it always did; two games played on
// two threads at once each draw into their own.
Canvas canvas();

// Lends `bitmaps` to the calling thread's play until the next call; null gives back the program's.
// They must outlive their use.
void lend_canvas(const Canvas* bitmaps);

// ---- Play: everything a tick reads or writes, one struct a lifetime; a snapshot copies `play` ----

enum Action : int32_t {
    act_stand = 0,
    act_run_left = 1,
    act_run_right = 2,
    act_jump_left = 3,
    act_jump_right = 4,
    act_wack = 5,
    act_jump_up = 7,
};

constexpr int32_t norm_hero_speed = 2;
constexpr int32_t norm_jump_height = 33;
constexpr int32_t norm_jump_length = 44;

// The member initialisers are the start values init_hero gives.
struct Hero {
    int32_t x = 0, y = 0;        // map column and row of the hero's top-left cell
    int32_t xo = 0, yo = 0;      // pixel offsets into that cell, 0..15
    int32_t dir = 1;             // 1 right, 0 left
    int32_t speed = norm_hero_speed;  // pixels per tick for running, jumping, falling and scrolling
    int32_t frame = level::obj::start_marker;  // data-file object shown
    int32_t jrise = 0;           // vertical jump counter
    int32_t jdelta = 0;          // +1 rising, -1 after a sideways jump's apex
    int32_t jvy = 0;             // pixels added to yo per jump tick
    int32_t jstep = 0;           // ticks of the sideways jump so far
    int32_t jheight = norm_jump_height;  // 33, 66 with Double Jump
    int32_t jlength = norm_jump_length;  // 44, 88 with Double Jump
    int32_t run_delay = 6;       // frame-clock units between run frames
    int32_t jump_delay = 8;      // ... between jump frames
    int32_t wack_delay = 3;      // ... between club frames
    int32_t anim_time = 0;       // frme at the last animation step
    int32_t action = act_stand;  // Action
    int32_t lives = 3;
    int32_t score = 0;
    int32_t wacking = 0;         // 1 while a club swing is under way
    int32_t airborne = 0;        // 1 from take-off to landing
    bool operator==(const Hero&) const = default;
};

struct Nasty {
    int32_t type, x, y, x2, extra;  // the file's placement record
    int32_t xo, yo, frame, cx, cy, flip;
    bool operator==(const Nasty&) const = default;
};

// The defeat puff; the member initialisers are its idle values, which init_dead_stuff restores.
struct DefeatPuff {
    int32_t deadanim = -1;    // 1 while the puff plays, -1 idle
    int32_t deadanimx = -1;   // playfield position of the puff, -1 idle
    int32_t deadanimy = -1;
    int32_t deadanimfr = level::obj::puff_first;  // puff frame, 33..38
    int32_t deadanimtm1 = 0;  // frme at the last puff step
    int32_t deadanimtm2 = 8;  // puff step delay
    bool operator==(const DefeatPuff&) const = default;
};

// Set at program start only: the frame-table indices, the water frame and the start cell carry on
// through every game.
struct Lasting {
    int32_t hrun_point = 0;   // never reset
    int32_t hjump_point = 0;  // 0 at every landing
    int32_t hwack_point = 0;  // 0 before and after a swing
    std::array<int32_t, level::enemy_types> mvpoint{};  // each type's current frame
    int32_t water_pointer = level::obj::water_a;         // water frame shown, 273 or 274
    int32_t startx = 0;       // the level's start cell, recorded at loading
    int32_t starty = 0;
    bool operator==(const Lasting&) const = default;
};

// One game, from init2 to the game over: the hero, the level number, the power-up, the backdrop.
struct GameState {
    Hero hero;
    int32_t curlev = 1;       // level being played, 1..3
    int32_t tend = 0;         // 1 ends the current game (game over); main clears it before each title
    int32_t paralax = 0;      // x of the shown part of the backdrop, 0..480
    int32_t spec_flag = 0;    // running power-up: 0 none, 1 speed, 2 reverse, 3 invincible, 4 jump, 6 die
    int32_t invince_flag = 0; // 1 while Invincible runs
    int32_t reverse_flag = 0; // 1 while Reverse Keys runs
    int32_t tme2 = 0;         // tme at the power-up's start or last countdown step
    int32_t tme3 = 0;         // seconds left of the power-up; shown on the status line
    DefeatPuff puff;
    bool operator==(const GameState&) const = default;
};

constexpr int32_t start_row = 85;  // the camera's top map row at every level start

// One level, rebuilt by every load: the map, the enemies, their clocks, the camera.
struct LevelState {
    std::array<int32_t, level::cells> map{};        // the level map: cell (x, y) at x * 100 + y; -1 empty
    int32_t ncount = 0;                             // highest enemy slot in use, 0..300
    std::array<Nasty, level::slots> nasty{};        // live enemy table
    std::array<int32_t, level::enemy_types> ndly{};  // frme at each type's last frame step
    int32_t lxoff = 0;        // map column at the playfield's left edge, 0..78
    int32_t lyoff = start_row;  // map row at the playfield's top edge, 0..86
    int32_t lxoff2 = 0;       // x of the shown window inside the playfield, 0..15
    int32_t lyoff2 = 0;       // y of the shown window inside the playfield, 0..15
    int32_t water_timer = 0;  // frme at the last water step
    bool operator==(const LevelState&) const = default;
};

// What a tick reports for the main loop to run after it, between ticks.
enum Pending : int32_t {
    pending_none = 0,
    pending_level_exit = 1,  // the hero reached the exit: the tick stopped there
    pending_game_over = 2,   // the last life is lost
};

// The steps a hero's move takes after its ground check, kept when that check finds the exit so
// that they run on the next level, where they always ran.
enum MoveRest : int32_t {
    rest_none = 0,
    rest_stand = 1,     // a run ends as a stand
    rest_carry_y = 2,   // a jump straight up carries yo into y
    rest_carry_yx = 3,  // a sideways jump carries yo into y, then xo into x
};

// What one stage of a tick leaves for the stages after it.
struct TickState {
    int32_t can_mve_left = 0;   // 1: the hero may move left this tick
    int32_t can_mve_right = 0;  // 1: the hero may move right this tick
    int32_t hero_hit = 0;       // outcome of the last contact test
    int32_t hero_hit2 = 0;      // 1: the hero loses a life at the end of this tick
    int32_t pending = 0;        // Pending: the sequence the main loop runs once this tick is done
    int32_t move_rest = 0;      // MoveRest: what the hero's move still does after it reached the exit
    uint8_t keys = 0;           // the actions chk_action reads: left, right, jump, club (route bits)
    bool operator==(const TickState&) const = default;
};

struct PlayState {
    Lasting lasting;
    GameState game;
    LevelState level;
    TickState tick;
    bool operator==(const PlayState&) const = default;
};

constexpr int fsize = level::fsize;

// ---- Resets, each beside the struct it resets ----

// Lasting: the values of a fresh program.
inline void reset_lasting(PlayState& play) { play.lasting = Lasting{}; }

// GameState: a new game on level `number`, with the tick's hit flags cleared.
void reset_game(PlayState& play, int number);
// GameState: every hero field to its start value; clears hero_hit and hero_hit2 too.
void init_hero(PlayState& play);
// GameState: ends any running power-up; tme2 keeps its value.
void reset_special(PlayState& play);
// GameState: the defeat puff idle.
void init_dead_stuff(PlayState& play);

// LevelState before every load: the enemy clocks, an empty enemy table, the start camera and water
// clock. The map, the enemy count and the start cell come from the level file.
void reset_level(PlayState& play);
// LevelState: sets every word of all 301 slots to -1.
void empty_nasties(PlayState& play);

// The frame, seconds and power-up clocks of every game and level start.
void reset_clocks(PlayState& play);

// The cell at (x, y); cells outside the map read as empty.
inline int32_t cell(PlayState& play, int x, int y) { return level::cell_at(play.level.map, x, y); }
inline void set_cell(PlayState& play, int x, int y, int32_t code) {
    if (level::on_map(x, y)) play.level.map[level::cell_word(x, y)] = code;
}

// The hero's run, jump and club frames.
constexpr std::array<int32_t, 7> hrun = {43, 42, 44, 48, 45, 46, 41};
constexpr std::array<int32_t, 5> hjump = {54, 55, 53, 57, 58};
constexpr std::array<int32_t, 7> hwack = {50, 51, 52, 56, 52, 51, 50};

// The fixed per-type tables, made from one row per type under level/.
constexpr int enemy_types = level::enemy_types;
using level::nastydim;
using level::ndly2;
using level::nfr;
using level::nme2;
using level::nme3;
using level::nme4;
using level::nmve;

// ---- Sound table of the items: item code c sounds smple[c - 139] ----

using level::smple;

}  // namespace game
