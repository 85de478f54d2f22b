// checks.h -- the checks of a level that need no play and no pictures, shared by lvtool, the editor and the game
#pragma once

#include "level/level_file.h"

#include <string>
#include <vector>

namespace level {

enum class Severity {
    fault,    // the level does not play as meant: lvtool check fails on it
    warning,  // allowed, but most likely a slip
};

// What a finding is about, so that a program can act on some of them (the game refuses a level
// without a start marker or an exit) without reading its text.
enum class Check {
    no_start,               // no start marker
    several_starts,         // more than one start marker
    start_sunk,             // ground one row below the start
    start_in_air,           // no ground two rows below the start
    start_on_deadly,        // the start stands on water or a hazard
    start_on_exit,          // the start stands on the exit
    start_off_screen,       // the start lies outside the first screen
    no_exit,                // no level exit
    enemy_unused_slot,      // an enemy above the highest slot in use
    enemy_no_end,           // an enemy without its second patrol end
    enemy_end_row,          // an enemy's second end on another row
    enemy_one_column,       // both patrol ends in one column
    enemy_off_map,          // an enemy's picture reaches outside the map
    enemy_off_view,         // an enemy's patrol leaves the columns the camera shows
    hidden_column,          // something in the column the camera never shows
    column_without_ground,  // a column with no ground at all
    ground_at_top,          // ground so high the hero can jump off the map
    enemy_backwards,        // an enemy that walks backwards all the way
    enemy_in_solid,         // an enemy whose walk runs through solid ground
    enemy_out_of_reach,     // an enemy that never meets a hero on the ground below it, nor one jumping
    enemy_over_start,       // an enemy whose walk crosses the start, where the hero stands unguarded
};

struct Finding {
    Severity severity;
    Check check;
    int slot = -1;       // the enemy slot concerned, or -1
    int x = -1, y = -1;  // the map cell concerned (an enemy's: its start), or -1; a column alone leaves y -1
    std::string text;    // one line for the designer, as lvtool prints it: "no level exit (code 438 or 439)"
};

// Every finding in `image`, the faults and the warnings, in a fixed order: the start, the exit,
// the enemies, the part of the map in view, then the warnings.
std::vector<Finding> check_level(const Image& image);

// A few words for a message band, the same for every finding of `check`: "no level exit".
const char* headline(Check check);

// The hero's start marker: the last in file order, as the game takes it; false when there is none.
bool start_cell(const Image& image, int& x, int& y);

}  // namespace level
