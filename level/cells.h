// cells.h -- what a map cell code means in play: ground, solid sideways, water, hazard, the exit, off the map
#pragma once

#include "level/catalogue.h"
#include "level/level_file.h"

#include <array>
#include <cstdint>

namespace level {

struct CodeRange {
    int first, last;
};

// Ground tiles the hero walks through sideways: platform tops, bridges, fences, ladders.
constexpr std::array<CodeRange, 18> passable_ranges = {{
    {189, 191}, {211, 222}, {246, 257}, {281, 284}, {288, 291}, {312, 315},
    {319, 321}, {340, 351}, {355, 362}, {369, 369}, {375, 380}, {401, 402},
    {406, 411}, {431, 432}, {437, 437}, {440, 440}, {466, 470}, {492, 495},
}};

// Tiles that take a life when stood on.
constexpr std::array<int, 7> hazard_codes = {183, 186, 187, 285, 316, 317, 318};

// The passability table the game copies into `c_mov`: per code 0..510, 0 passable, -1 solid sideways.
constexpr std::array<int32_t, obj::tile_last + 1> passability = [] {
    std::array<int32_t, obj::tile_last + 1> table{};
    table.fill(-1);
    for (const CodeRange& r : passable_ranges)
        for (int c = r.first; c <= r.last; ++c) table[c] = 0;
    return table;
}();

constexpr bool is_ground(int code) { return code >= obj::tile_first; }
constexpr bool is_water(int code) { return code == obj::water_a || code == obj::water_b; }
constexpr bool is_exit(int code) { return code == obj::exit_a || code == obj::exit_b; }
constexpr bool is_hazard(int code) {
    for (int h : hazard_codes)
        if (h == code) return true;
    return false;
}
// Water or a hazard: the hero standing on it loses a life.
constexpr bool is_deadly(int code) { return is_water(code) || is_hazard(code); }

// Ground the hero cannot walk into sideways by a passability table (the rules' own, or the game's copy
// of it); a ground code without a passability entry is solid.
constexpr bool is_solid(int code, const std::array<int32_t, obj::tile_last + 1>& table = passability) {
    return is_ground(code) && (code > obj::tile_last || table[code] == -1);
}

constexpr bool on_map(int x, int y) { return x >= 0 && x < map_size && y >= 0 && y < map_size; }

// The cell at (x, y) of a map stored column by column (a level image or the game's map); cells off
// the map read as empty.
template <typename Words>
constexpr int32_t cell_at(const Words& words, int x, int y) {
    return on_map(x, y) ? words[cell_word(x, y)] : empty;
}

}  // namespace level
