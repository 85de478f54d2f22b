// level_source.h -- the text form of a level: a legend, the map as 100 rows of characters, the enemy slots
#pragma once

#include "level/catalogue.h"
#include "level/level_file.h"

#include <string>

namespace level {

// Parses a level source into an image. On a fault returns false with "file:line: fault" in `error`.
bool parse_source(const std::string& text, const std::string& file, Image& out, std::string& error);

// Writes an image as a level source that parses back to the same image; false when the map uses
// more distinct codes than there are legend characters.
bool format_source(const Image& image, std::string& text);

}  // namespace level
