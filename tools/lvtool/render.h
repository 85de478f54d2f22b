// render.h -- a picture of a whole level: its tiles and items, the enemies with their patrols, and the start
#pragma once

#include "level/level_file.h"
#include "tools/picture/gif_file.h"
#include "tools/picture/rgb_image.h"

#include <allegro.h>

namespace lvtool {

struct RenderOptions {
    bool crop = false;  // trim to the cells in use, with a margin, instead of the whole map
};

// Draws `image` with the pictures of the loaded brastok.dat in the play palette: the map one pixel
// per pixel, a grid every ten cells with its numbers, column 99 (never shown in play) shaded, each
// enemy at its start with a bar over its patrol, and the hero standing on the start marker.
// The play palette (the data file's palette 138 with entries 192..254 a ramp of pure blue), widened
// from the display's 6 bits a component to 8.
picture::Palette256 play_colours(const DATAFILE* data);

picture::Rgb8Image render_level(const level::Image& image, const DATAFILE* data, const RenderOptions& options);

}  // namespace lvtool
