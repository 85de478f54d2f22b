// lint.h -- lvtool's checks that need no play: the level module's checks and the pictures of the data file
#pragma once

#include "level/level_file.h"

#include <allegro.h>

#include <string>
#include <vector>

namespace lvtool {

// Every fault found in `image`, one line each, empty when there is none: the level module's faults
// (level/checks.h) with the picture check among them. `data` is the loaded brastok.dat for the
// picture check, or null to leave that check out.
std::vector<std::string> lint(const level::Image& image, const DATAFILE* data);

// What is allowed but most likely a slip, one line each: the level module's warnings.
std::vector<std::string> warnings(const level::Image& image);

}  // namespace lvtool
