// png_file.h -- a true-colour picture as a PNG file, through libpng
#pragma once

#include "tools/picture/rgb_image.h"

#include <cstdint>
#include <vector>

namespace picture {

// The PNG file's bytes (8-bit RGB); throws std::runtime_error with libpng's reason when it fails.
std::vector<uint8_t> encode_png(const Rgb8Image& img);

// The PNG file's bytes of a picture with transparency: four bytes (r, g, b, alpha) a pixel.
std::vector<uint8_t> encode_png_rgba(int width, int height, const std::vector<uint8_t>& rgba);

// Reads PNG bytes back as 8-bit RGB, for checking what was written; throws std::runtime_error.
Rgb8Image decode_png(const std::vector<uint8_t>& bytes);

}  // namespace picture
