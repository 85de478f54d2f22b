// lint.h -- the level checks that need no play: start, exit, enemies, pictures and the part of the map in view
#pragma once

#include "level/level_file.h"

#include <allegro.h>

#include <string>
#include <vector>

namespace lvtool {

// Every fault found in `image`, one line each, empty when there is none. `data` is the loaded
// brastok.dat for the picture check, or null to leave that check out.
std::vector<std::string> lint(const level::Image& image, const DATAFILE* data);

// What is allowed but most likely a slip, one line each: enemies whose first leg goes the way
// their picture faces away from, so that they walk backwards all the way.
std::vector<std::string> warnings(const level::Image& image);

// The hero's start marker: the last in file order, as the game takes it; false when there is none.
bool start_cell(const level::Image& image, int& x, int& y);

}  // namespace lvtool
