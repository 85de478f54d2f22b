// families.h -- the solid tile families whose block shapes join by their neighbours (see assets/TILES.md)
#pragma once

#include <string>

namespace lvtool {

struct Family;

// The family named `name` ("meadow", "rock", ...), or null.
const Family* family_named(const std::string& name);

// The family that `code` is a shape or a piece of, or null.
const Family* family_of(int code);

const char* family_name(const Family& f);

// Which of a cell's eight neighbours belong to the same family (a neighbour outside the map does).
struct Neighbours {
    bool up, down, left, right, up_left, up_right, down_left, down_right;
};

// The shape of `f` that a cell with these neighbours takes: its open sides decide the edge drawn.
int shape_code(const Family& f, const Neighbours& n);

// Every family, in a fixed order, for listing.
int family_count();
const Family& family_at(int i);

}  // namespace lvtool
