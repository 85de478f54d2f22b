// state.h -- every program-wide variable of the editor, grouped by lifetime; defined once in state.cpp
#pragma once

#include "level/level_file.h"

#include <allegro.h>

#include <array>
#include <cstdint>

namespace editor {

// ---- Program: the data file and the two off-screen bitmaps, set up once by main ----

extern DATAFILE* data;  // brastok.dat; object k is data[k]
extern BITMAP* s;       // 320 x 200 map view, built whole before it is copied to the screen
extern BITMAP* s2;      // 100 x 100 overview map, one pixel per cell

// First sprite of each enemy type 0..13: the picker picture and what a placed enemy shows.
constexpr std::array<int32_t, level::enemy_types> nme2 = {59, 64, 68, 74, 78, 82, 93,
                                                          96, 102, 109, 112, 116, 119, 130};

// ---- Level: the model being edited, replaced whole by every load ----

extern std::array<int32_t, level::cells> level;          // cell (x, y) at x * 100 + y; -1 empty
extern int32_t ncount;                                   // highest slot handed out; slot 0 is never used
extern std::array<level::Placement, level::slots> nasty;  // enemy placement records
extern level::Image lve_fle;                             // file image of the last load or save

// Sets all five words of every slot to -1.
void empty_nasties();
// The model of a level that has no file yet: every cell empty, no enemies, view at the top left.
void new_level();

// ---- Editing: mode, pick and view, changed only by the commands ----

extern int edstatus;  // 1 tile mode, 2 item mode, 3 enemy mode
extern int nstatus;   // 1 while the enemy in slot ncount waits for its second end
extern int subntype;  // enemy type the next placement gets, 0..13
extern int tmouse;    // code a left click writes; 0 until something is picked
extern int tend;      // 1 once "QUIT Editor" was clicked
extern int lxoff;     // map column at the view's left edge, 0..79
extern int lyoff;     // map row at the view's top edge, 0..87

constexpr int max_lxoff = level::map_size - 21;  // column 99 stays reachable through the strip x 320..324
constexpr int max_lyoff = level::map_size - 13;  // row 99 through the strip y 192..199

// ---- Pickers: where each offered object was last drawn ----

// A screen rectangle; a point hits it only strictly inside, so an all-zero entry is never hit.
struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

extern std::array<Rect, 400> tile;  // entry i: tile 175 + i
extern std::array<Rect, 40> pwr;    // entry i: item 139 + i
extern std::array<Rect, 15> nme;    // entry i: enemy type i

// Empties all three hit tables.
void clear_hit_tables();

// ---- Messages: the band below "QUIT Editor" where a failed save or reload is reported ----

extern int note_shown;  // 1 while a message stands in the band

}  // namespace editor
