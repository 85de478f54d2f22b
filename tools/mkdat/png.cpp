// png.cpp -- PNG encoding: signature, IHDR, one zlib-compressed IDAT, IEND
#include "tools/mkdat/png.h"

#include <stdexcept>
#include <zlib.h>

namespace mkdat {

Rgb8Image::Rgb8Image(int width, int height, uint8_t r, uint8_t g, uint8_t b) : w(width), h(height) {
    rgb.resize(size_t(w) * size_t(h) * 3);
    for (size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = r;
        rgb[i + 1] = g;
        rgb[i + 2] = b;
    }
}

void Rgb8Image::put(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    // Points off the picture are dropped silently, so callers may draw shapes that cross its
    // edges.
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 3;
    rgb[i] = r;
    rgb[i + 1] = g;
    rgb[i + 2] = b;
}

namespace {

// PNG integers are big-endian: 258 goes out as 00 00 01 02.
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    // The length counts only the body, not the type or the CRC.
    put_u32(out, uint32_t(body.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    // The CRC covers the type and the body.
    put_u32(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

}  // namespace

std::vector<uint8_t> encode_png(const Rgb8Image& img) {
    std::vector<uint8_t> raw;
    // Each row is one filter byte followed by its w*3 colour bytes, so a width of 2 gives 1 + 6 =
    // 7 bytes a row.
    raw.reserve(size_t(img.h) * (size_t(img.w) * 3 + 1));
    for (int y = 0; y < img.h; ++y) {
        raw.push_back(0);  // filter: none
        const auto row = img.rgb.begin() + long(y) * img.w * 3;
        raw.insert(raw.end(), row, row + long(img.w) * 3);
    }
    // compressBound gives room enough for any input, and compress2 writes the zlib-wrapped deflate
    // stream that IDAT holds; packed_len comes back as the length actually used.
    uLongf packed_len = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packed_len);
    if (compress2(packed.data(), &packed_len, raw.data(), uLong(raw.size()), 9) != Z_OK)
        throw std::runtime_error("cannot compress the PNG picture");
    packed.resize(packed_len);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr;
    put_u32(ihdr, uint32_t(img.w));
    put_u32(ihdr, uint32_t(img.h));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter choice, no interlace
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

}  // namespace mkdat
