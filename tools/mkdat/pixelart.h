// pixelart.h -- hand-drawn pictures kept as text: character grids with a legend into the palette's families
#pragma once

#include "tools/mkdat/canvas.h"
#include "tools/mkdat/manifest.h"

#include <map>
#include <string>
#include <vector>

namespace mkdat {

// One picture of a pixel-art file: its rows of characters and what each character stands for.
struct PixelSprite {
    std::vector<std::string> rows;
    std::map<char, std::string> legend;  // character -> "family:level", "family" or a palette index
    std::string where;                   // "file:line" of its first line, for messages
};

// A pixel-art file, its pictures by name (an object index, or a part name that code puts together).
//   legend o=earth:1 w=white      letters every later picture of the file may use
//   sprite NAME                   starts a picture: optional "legend ..." lines of its own, then its rows;
//                                 '.' is transparent, every other character must be in a legend
//   copy NAME FROM gold=grey ...  the picture FROM again, each listed family swapped for another
// A blank line ends a picture; lines starting with '#' are comments.
using PixelFile = std::map<std::string, PixelSprite>;

// Reads a pixel-art file; throws std::runtime_error with the place of a malformed line.
PixelFile read_pixel_file(const std::string& path);

// Paints picture `name` with the palette's families; throws when it is missing or a colour is unknown.
Canvas render_pixels(const PixelFile& file, const std::string& name, const Colours& c);

}  // namespace mkdat
