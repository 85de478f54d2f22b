// rgb_image.cpp -- the true-colour picture
#include "tools/picture/rgb_image.h"

#include <cstddef>

namespace picture {

Rgb8Image::Rgb8Image(int width, int height, uint8_t r, uint8_t g, uint8_t b) : w(width), h(height) {
    // Three bytes a pixel, each set to the given fill colour.
    rgb.resize(std::size_t(w) * std::size_t(h) * 3);
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = r;
        rgb[i + 1] = g;
        rgb[i + 2] = b;
    }
}

void Rgb8Image::put(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    // For example, (2,1) in a picture 4 wide starts at byte (1 x 4 + 2) x 3 = 18.
    const std::size_t i = (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3;
    rgb[i] = r;
    rgb[i + 1] = g;
    rgb[i + 2] = b;
}

}  // namespace picture
