// allegro_env.h -- headless Allegro for tests: the library without a display, the built data file, a memory screen
#pragma once

#include <allegro.h>

namespace test_env {

// Starts Allegro without a display, once per test program.
void library();

// Starts Allegro without a display once per test program, loads the built brastok.dat once,
// and gives `screen` a fresh 320 x 200 memory bitmap. Returns the data file.
DATAFILE* start(int screen_w = 320, int screen_h = 200);

}  // namespace test_env
