// route.h -- the level tool's routes: the game's own text of held keys, under the tool's names
#pragma once

#include "game/route.h"

namespace lvtool {

using game::Keys;
using game::format_route;
using game::key_names;
using game::parse_route;
using game::read_route;

}  // namespace lvtool
