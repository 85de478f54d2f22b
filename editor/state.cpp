// state.cpp -- definitions and start values of the editor's program-wide variables, and their resets
#include "editor/state.h"

namespace editor {

// Program
DATAFILE* data = nullptr;  // loaded by main before the graphics mode
BITMAP* s = nullptr;       // created by main after the graphics mode
BITMAP* s2 = nullptr;      // created with s

// Level
std::array<int32_t, level::cells> level{};          // filled by loadlevl or new_level
int32_t ncount = 0;                                 // a new level hands out slot 1 first
std::array<level::Placement, level::slots> nasty{};  // Placement starts with all words -1
level::Image lve_fle{};                             // zeros until the first load or save

void empty_nasties() { nasty.fill(level::Placement{}); }

void new_level() {
    nstatus = 0;
    ncount = 0;
    lxoff = 0;
    lyoff = 0;
    level.fill(level::empty);
}

// Editing
int edstatus = 1;  // the editor opens in tile mode with the tile picker shown
int nstatus = 0;   // no enemy waits for its second end
int subntype = 0;  // enemy type 0 until an enemy is picked
int tmouse = 0;    // nothing picked: left clicks in the map do nothing
int tend = 0;      // running
int lxoff = 0;     // left edge of the map
int lyoff = 87;    // the view opens on the bottom rows, 87..98

// Pickers
std::array<Rect, 400> tile{};  // filled by shw_tiles
std::array<Rect, 40> pwr{};    // filled by shw_powers
std::array<Rect, 15> nme{};    // filled by shw_nmes

void clear_hit_tables() {
    tile.fill(Rect{});
    pwr.fill(Rect{});
    nme.fill(Rect{});
}

// Messages
int note_shown = 0;  // the band starts blank

}  // namespace editor
