// level_fixture.h -- a small sound level for the tests of the level checks, spoilt one way per case
#pragma once

#include "level/catalogue.h"
#include "level/level_file.h"

namespace test_levels {

constexpr int grass = 196;  // a solid ground tile

inline void put(level::Image& image, int x, int y, int code) { image[level::cell_word(x, y)] = code; }

// Ground along rows 97..99 from column 0 to 98, the start at (2, 95), the exit at (50, 97), one
// spider in slot 1 walking from column 30 to 20 on row 95, where it meets a hero on the ground.
inline level::Image sound_level() {
    level::Image image = level::new_image();
    for (int x = 0; x < 99; ++x)
        for (int y = 97; y < 100; ++y) put(image, x, y, grass);
    put(image, 2, 95, level::obj::start_marker);
    put(image, 50, 97, level::obj::exit_a);
    level::set_slot(image, 1, {3, 30, 95, 20, 95});
    image[level::ncount_word] = 1;
    return image;
}

}  // namespace test_levels
