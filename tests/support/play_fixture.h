// play_fixture.h -- headless set-up for the play tests: stand-in pictures and small levels built in code
#pragma once

#include "level/level_file.h"

#include <allegro.h>

namespace play_test {

// Installs Allegro without a display (once), builds the stand-in data file and opens the simulation on it.
void open_headless();

// Stand-in bitmap `index` is solid colour_of(index) except its rightmost column, which is
// transparent, so masking and mirroring both show; fonts are the library's own font.
int colour_of(int index);
int width_of(int index);
int height_of(int index);

// A level built in code, starting from an empty one.
struct Fixture {
    level::Image image = level::new_image();

    Fixture& put(int x, int y, int code);
    // Cells x0..x1 of row y.
    Fixture& fill(int x0, int x1, int y, int code);
    // The hero's start marker.
    Fixture& start(int x, int y);
    // An enemy in `slot` patrolling row y from column x towards x2; ncount grows to cover it.
    Fixture& enemy(int slot, int type, int x, int y, int x2);
};

}  // namespace play_test
