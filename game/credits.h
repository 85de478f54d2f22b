// credits.h -- the credits screen over a fire that burns up from the bottom edge
#pragma once

#include "game/state.h"

#include <array>
#include <cstdint>

namespace game {

constexpr int fire_top = 64;      // rows above hold the credit lines and are never touched by the fire
constexpr int fire_width = 320;   // the row buffers' size
constexpr int fire_max_heat = 192;

inline std::array<int, hotspots>& hotspot = program.hotspot;  // columns of the wandering hot spots

// Adds each hot spot's triangle of heat to a zeroed row, held to 192, and moves the hot spots.
void fire_bottom_row(std::array<uint8_t, fire_width>& row, int width);

// A hot spot's next column after a step of -3..+4, wrapped into 0..width-1.
int move_hotspot(int column, int step, int width);

// Computes the new bottom row and draws it on the screen's last line.
void draw_bottom_line_of_fire();

// Copies every fire row from the one below it, cooled by one.
void cool_fire();

// Shows the credits until Esc is held.
void credits();

}  // namespace game
