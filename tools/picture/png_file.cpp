// png_file.cpp -- PNG files through libpng's simplified interface
#include "tools/picture/png_file.h"

#include <png.h>

#include <cstddef>
#include <stdexcept>
#include <string>

namespace picture {

namespace {

// A libpng image header that frees what libpng allocated for it, on every way out.
struct PngImage {
    // The version must be set before any simplified-interface call takes this header.
    png_image image{};
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    [[noreturn]] void fail(const char* what) const {
        // On failure libpng leaves its reason in image.message.
        throw std::runtime_error(std::string(what) + ": " + image.message);
    }
};

std::vector<uint8_t> encode(int width, int height, png_uint_32 format, const uint8_t* pixels) {
    PngImage p;
    p.image.width = png_uint_32(width);
    p.image.height = png_uint_32(height);
    p.image.format = format;
    // The first call measures, the second writes.
    png_alloc_size_t size = 0;
    // With a null buffer, the call only sets size to the number of bytes needed; the row stride 0
    // means the rows are packed.
    if (!png_image_write_to_memory(&p.image, nullptr, &size, 0, pixels, 0, nullptr))
        p.fail("cannot encode the PNG picture");
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&p.image, out.data(), &size, 0, pixels, 0, nullptr))
        p.fail("cannot encode the PNG picture");
    // Trims to the bytes actually written in the second pass.
    out.resize(size);
    return out;
}

}  // namespace

std::vector<uint8_t> encode_png(const Rgb8Image& img) { return encode(img.w, img.h, PNG_FORMAT_RGB, img.rgb.data()); }

std::vector<uint8_t> encode_png_rgba(int width, int height, const std::vector<uint8_t>& rgba) {
    // Only this entry point checks the size; encode_png takes it from the Rgb8Image itself.
    if (rgba.size() != std::size_t(width) * std::size_t(height) * 4)
        throw std::runtime_error("a PNG picture of the wrong size");
    return encode(width, height, PNG_FORMAT_RGBA, rgba.data());
}

Rgb8Image decode_png(const std::vector<uint8_t>& bytes) {
    PngImage p;
    if (!png_image_begin_read_from_memory(&p.image, bytes.data(), bytes.size())) p.fail("cannot read the PNG picture");
    // Set after the header is read, so libpng converts whatever the file holds into 8-bit RGB.
    p.image.format = PNG_FORMAT_RGB;
    // Sized at three bytes a pixel, matching the packed stride 0 passed to the finish call.
    Rgb8Image out(int(p.image.width), int(p.image.height));
    if (!png_image_finish_read(&p.image, nullptr, out.rgb.data(), 0, nullptr)) p.fail("cannot read the PNG picture");
    return out;
}

}  // namespace picture
