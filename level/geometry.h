// geometry.h -- the 16-pixel cell, how a position carries from cell to cell, and the game's picture sizes
#pragma once

#include <cstdint>

namespace level {

// A map cell is cell_px x cell_px pixels; tiles and items are drawn at that size.
constexpr int cell_px = 16;

// A position is a cell plus a pixel offset 0..last_offset into it.
constexpr int last_offset = cell_px - 1;

// The pixel of a position in a picture whose left (or top) edge is cell `first`.
constexpr int to_pixel(int cell, int offset, int first = 0) { return (cell - first) * cell_px + offset; }

// Brings an offset that has left 0..last_offset back into it, moving the cell one step. Nothing moves
// a whole cell in one go, so one step is enough.
constexpr void carry(int32_t& cell, int32_t& offset) {
    if (offset < 0) {
        offset += cell_px;
        cell -= 1;
    }
    if (offset > last_offset) {
        offset -= cell_px;
        cell += 1;
    }
}

// The game's window on the playfield: its native screen.
constexpr int view_w = 320;
constexpr int view_h = 200;

// The off-screen playfield `s`: the view and two cells more to the right and below, room for the
// camera's fine scroll (up to a cell less a pixel) and the cells drawn past the view's edges.
constexpr int playfield_w = view_w + 2 * cell_px;  // 352
constexpr int playfield_h = view_h + 2 * cell_px;  // 232

// The parallax backdrop `s2`, as tall as the playfield; the view scrolls across its width.
constexpr int backdrop_w = 800;
constexpr int backdrop_h = playfield_h;

}  // namespace level
