// rgb_image.h -- a true-colour picture in memory, as the tools draw their review pictures
#pragma once

#include <cstdint>
#include <vector>

namespace picture {

// Three bytes (r, g, b, 0..255) a pixel, rows top to bottom.
struct Rgb8Image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;

    Rgb8Image(int width, int height, uint8_t r = 0, uint8_t g = 0, uint8_t b = 0);
    // Pixels outside the picture are ignored, so callers may draw shapes that cross its edges.
    void put(int x, int y, uint8_t r, uint8_t g, uint8_t b);
};

}  // namespace picture
