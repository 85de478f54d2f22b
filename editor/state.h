// state.h -- the editor's program-wide state in one struct per lifetime, each with its reset; defined in state.cpp
#pragma once

#include "editor/history.h"
#include "level/enemy_types.h"
#include "level/level_file.h"

#include <allegro.h>

#include <array>
#include <cstdint>

namespace editor {

// Code names the struct at each use (`model.map`, `session.lxoff`), so every use says which lifetime it touches.

// ---- Program: the data file, the two off-screen bitmaps and the file buffer, set up once by main ----

struct Program {
    DATAFILE* data = nullptr;  // brastok.dat; object k is data[k]
    BITMAP* s = nullptr;       // 320 x 200 map view, built whole before it is copied to the screen
    BITMAP* s2 = nullptr;      // 100 x 100 overview map, one pixel per cell
    level::Image lve_fle{};    // file image of the last load or save; zeros before the first
    const char* level_name = nullptr;  // the level file, for endings that come with no command pass
};

extern Program program;

// First sprite of each enemy type 0..13, the game's: the picker picture and what a placed enemy shows.
using level::nme2;

// ---- Level: the model being edited, replaced whole by every load ----

constexpr std::array<int32_t, level::cells> empty_map() {
    std::array<int32_t, level::cells> cells{};
    cells.fill(level::empty);
    return cells;
}

struct Model {
    std::array<int32_t, level::cells> map = empty_map();    // the level map: cell (x, y) at x * 100 + y; -1 empty
    int32_t ncount = 0;                                    // highest slot handed out; slot 0 is never used
    std::array<level::Placement, level::slots> nasty{};    // enemy placement records, all words -1 when empty
};

extern Model model;

// The model of a level that has no file yet: every cell empty, no enemies, no pending enemy, and
// the view at the top left.
void new_level();

// ---- Session: mode, pick, view and the pending enemy, changed only by the commands ----

// The edit mode decides which picker answers and what a left click in the map writes.
enum class Mode : int32_t { tiles = 1, items = 2, enemies = 3 };

constexpr int max_lxoff = level::map_size - 21;  // column 99 stays reachable through the strip x 320..324
constexpr int max_lyoff = level::map_size - 13;  // row 99 through the strip y 192..199

struct Session {
    Mode edstatus = Mode::tiles;  // the editor opens in tile mode with the tile picker shown
    int nstatus = 0;              // 1 while the enemy in slot ncount waits for its second end
    bool released = true;         // the left button was seen up since the last menu action or placement step
    int subntype = 0;             // enemy type the next placement gets, 0..13
    int tmouse = 0;               // code a left click writes; 0 until something is picked
    int tend = 0;                 // 1 once "QUIT Editor" was clicked
    int lxoff = 0;                // map column at the view's left edge, 0..79
    int lyoff = max_lyoff;        // map row at the view's top edge, 0..87; opens on rows 87..98
};

extern Session session;  // its start value is the session as the editor starts: tile mode, nothing picked

// ---- Display: what the pickers and the message band last drew ----

// A screen rectangle; a point hits it only strictly inside, so an all-zero entry is never hit.
struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct Display {
    std::array<Rect, 400> tile{};  // entry i: tile 175 + i, filled by shw_tiles
    std::array<Rect, 40> pwr{};    // entry i: item 139 + i, filled by shw_powers
    std::array<Rect, 15> nme{};    // entry i: enemy type i, filled by shw_nmes
    bool note_shown = false;       // a failed save or reload is reported in the band below "QUIT Editor"
};

extern Display display;  // its start value: empty hit tables and a blank band, as before the first picture

// ---- Edits: the undo history and the unsaved mark, begun anew by every load ----

struct Edits {
    History history;                // the steps since the level was loaded or started
    bool changed = false;           // a command of this pass changed the model
    StepKind kind = StepKind::edit; // how this pass's change joins the steps before it
    bool marked = false;            // the title shows the unsaved mark
};

extern Edits edits;

}  // namespace editor
