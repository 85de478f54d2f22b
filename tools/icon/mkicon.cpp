// mkicon.cpp -- the desktop icon: the hero's standing picture from brastok.dat, enlarged without smoothing
#include "level/catalogue.h"
#include "level/datafile_check.h"
#include "tools/picture/png_file.h"

#include <allegro.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr std::array sizes{32, 64, 128};

// The hero's picture trimmed to its drawn pixels and enlarged by the largest whole factor that fits,
// centred on a transparent square of `size` pixels.
std::vector<uint8_t> hero_icon(BITMAP* sprite, const RGB* palette, int size) {
    int x0 = sprite->w, y0 = sprite->h, x1 = -1, y1 = -1;
    for (int y = 0; y < sprite->h; ++y)
        for (int x = 0; x < sprite->w; ++x)
            if (getpixel(sprite, x, y) != 0) {  // colour 0 is the sprites' transparent colour
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    std::vector<uint8_t> rgba(std::size_t(size) * std::size_t(size) * 4, 0);
    if (x1 < 0) return rgba;
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    const int factor = std::max(1, size / std::max(w, h));
    const int left = (size - w * factor) / 2, top = (size - h * factor) / 2;
    for (int y = 0; y < h * factor; ++y)
        for (int x = 0; x < w * factor; ++x) {
            const int c = getpixel(sprite, x0 + x / factor, y0 + y / factor);
            const int px = left + x, py = top + y;
            if (c == 0 || px < 0 || py < 0 || px >= size || py >= size) continue;
            uint8_t* out = &rgba[(std::size_t(py) * std::size_t(size) + std::size_t(px)) * 4];
            // The palette's 6-bit components as the display shows them.
            out[0] = uint8_t((palette[c].r << 2) | (palette[c].r >> 4));
            out[1] = uint8_t((palette[c].g << 2) | (palette[c].g >> 4));
            out[2] = uint8_t((palette[c].b << 2) | (palette[c].b >> 4));
            out[3] = 255;
        }
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: mkicon BRASTOK.DAT FOLDER   writes FOLDER/brastok-32.png, -64 and -128\n", stderr);
        return 2;
    }
    DATAFILE* data = level::open_datafile_for_tool("mkicon", argv[1]);
    if (!data) return 1;
    BITMAP* hero = static_cast<BITMAP*>(data[level::obj::hero_stand].dat);
    const RGB* palette = static_cast<const RGB*>(data[level::obj::game_palette].dat);
    for (int size : sizes) {
        const std::string path = std::string(argv[2]) + "/brastok-" + std::to_string(size) + ".png";
        const std::vector<uint8_t> png = picture::encode_png_rgba(size, size, hero_icon(hero, palette, size));
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        out.close();
        if (!out) {
            std::fprintf(stderr, "mkicon: %s: cannot write\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
