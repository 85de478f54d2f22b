// safe_start.h -- what a new player does first at a level, played: hold right, hold left, or wait
#pragma once

#include "level/level_file.h"

#include <string>
#include <vector>

namespace lvtool {

// A start is safe when none of these costs a life in its first 200 ticks (3 s).
constexpr int safe_start_ticks = 200;

// One line for each of the three key sets that loses a life: what was held and at which tick.
// Empty for a safe start, and for a level without a start marker (the checks say that). Needs
// game::sim::open and the headless platform.
std::vector<std::string> unsafe_start(const level::Image& image);

}  // namespace lvtool
