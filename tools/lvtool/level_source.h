// level_source.h -- the text form of a level: a legend, the map as 100 rows of characters, the enemy slots
#pragma once

#include "level/catalogue.h"
#include "level/level_file.h"

#include <string>

namespace lvtool {

// Parses a level source into an image. A legend character stands for a cell code, or for a tile
// family (see families.h) whose cells each take the shape their neighbours call for. Lines may end
// in CRLF. On a fault returns false with "file:line: fault" in `error`, bytes that are not printable
// written as \xNN, and `out` untouched.
bool parse_source(const std::string& text, const std::string& file, level::Image& out, std::string& error);

// Writes an image as a level source that parses back to the same image: family characters where a
// cell holds the shape its family would give it there, a character per code elsewhere. `like`, when
// not empty, is an existing source whose legend characters are used first, so an edited level's
// source differs from the old one only where the level does. False when the map uses more distinct
// codes than there are legend characters.
bool format_source(const level::Image& image, std::string& text, const std::string& like = "");

}  // namespace lvtool
