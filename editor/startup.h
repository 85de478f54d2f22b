// startup.h -- the parts of the editor's start-up that need no display: checking the data file, the first picture
#pragma once

#include "level/level_file.h"

#include <allegro.h>

namespace editor {

// Checks that `file` has the 543 objects of the catalogue, each of its kind, bitmaps in 256 colours.
level::Status check_data(const DATAFILE* file);

// Opens the view on rows 87..98 and draws the first screen in tile mode; then shows the pointer.
void first_display(const char* name);

}  // namespace editor
