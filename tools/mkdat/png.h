// png.h -- a minimal PNG writer for the builder's review pictures (8-bit RGB, no interlace)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mkdat {

// A true-colour picture, three bytes (r, g, b, 0..255) a pixel, rows top to bottom.
struct Rgb8Image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;

    Rgb8Image(int width, int height, uint8_t r = 0, uint8_t g = 0, uint8_t b = 0);
    void put(int x, int y, uint8_t r, uint8_t g, uint8_t b);
};

// The PNG file's bytes; throws std::runtime_error when compression fails.
std::vector<uint8_t> encode_png(const Rgb8Image& img);

}  // namespace mkdat
