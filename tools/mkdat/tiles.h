// tiles.h -- the 16 x 16 tile set: solid families drawn shape by shape, and the single pieces
#pragma once

#include "tools/mkdat/art.h"

#include <string>

namespace mkdat {

// Which sides of a solid tile face open air; the inner-corner flags mark an open diagonal neighbour only.
struct Exposure {
    bool top = false, bottom = false, left = false, right = false;
    bool in_tl = false, in_tr = false, in_bl = false, in_br = false;
};

// Shapes: tl t tr l c r bl b br (a block's corners, edges and inside), itl itr ibl ibr (inside, open
// diagonally), pt pm pb (a column one tile wide), hl hm hr (a ledge one tile high), one (a lone block),
// and c2..c6 (the inside again, with something in it). Throws on an unknown shape.
Exposure shape_exposure(const std::string& shape);

// A tile of one of the solid families (meadow, rock, brick, ashlar, snow, deep, dungeon, sand).
Canvas draw_solid(const Colours& c, const std::string& material, const std::string& shape, int seed);

// Things stood on but walked through: platforms, bridges, ladders, fences, bushes, trees, signs, arrows.
Canvas draw_passable(const Colours& c, const std::string& name, const std::string& part, int seed);

// Water, hazards, the exit, and solid pieces that stand alone (crates, doors, crystals, ...).
Canvas draw_special(const Colours& c, const ArtContext& ctx, const std::string& name, const std::string& part, int seed);

// Shared by the tile files: a 1-pixel dark outline around every drawn pixel that borders transparency
// inside the tile, leaving the tile's own border alone so that neighbouring pieces join.
void inner_outline(Canvas& k, uint8_t c);

}  // namespace mkdat
