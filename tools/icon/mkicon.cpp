// mkicon.cpp -- the desktop icons: the hero's standing picture from brastok.dat, enlarged without smoothing, and
// the same pixels as squares of a scalable picture
#include "level/catalogue.h"
#include "level/datafile_check.h"
#include "level/play_palette.h"
#include "tools/picture/png_file.h"

#include <allegro.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The icon theme's usual sizes; the desktop picks the nearest and scales the scalable one for the rest.
constexpr std::array sizes{16, 32, 48, 64, 128, 256};

// The hero's drawn pixels: the sprite trimmed to them, as RGBA in the palette's colours as the display
// shows them, transparent where the sprite has colour 0 (the sprites' transparent colour).
struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* at(int x, int y) const { return &rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4]; }
};

Picture trimmed(BITMAP* sprite, const RGB* palette) {
    int x0 = sprite->w, y0 = sprite->h, x1 = -1, y1 = -1;
    for (int y = 0; y < sprite->h; ++y)
        for (int x = 0; x < sprite->w; ++x)
            if (getpixel(sprite, x, y) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    Picture p;
    if (x1 < 0) return p;
    p.w = x1 - x0 + 1;
    p.h = y1 - y0 + 1;
    p.rgba.assign(std::size_t(p.w) * std::size_t(p.h) * 4, 0);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const int c = getpixel(sprite, x0 + x, y0 + y);
            if (c == 0) continue;
            uint8_t* out = &p.rgba[(std::size_t(y) * std::size_t(p.w) + std::size_t(x)) * 4];
            out[0] = level::eight_bits(palette[c].r);
            out[1] = level::eight_bits(palette[c].g);
            out[2] = level::eight_bits(palette[c].b);
            out[3] = 255;
        }
    return p;
}

// The picture centred on a transparent square of `size` pixels: enlarged by the largest whole factor
// that fits, so every pixel stays a sharp square; a square smaller than the picture (16 pixels)
// gets it shrunk instead, each icon pixel the average of the pixels it covers.
std::vector<uint8_t> icon(const Picture& p, int size) {
    std::vector<uint8_t> rgba(std::size_t(size) * std::size_t(size) * 4, 0);
    if (p.w == 0) return rgba;
    const int longest = std::max(p.w, p.h);
    const int up = std::max(1, size / longest);
    const int down = longest > size ? (longest + size - 1) / size : 1;
    const int w = (p.w * up + down - 1) / down, h = (p.h * up + down - 1) / down;
    const int left = (size - w) / 2, top = (size - h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The source pixels under this icon pixel (one when enlarging), colours weighted by opacity.
            unsigned sum[4] = {0, 0, 0, 0};
            int covered = 0;
            const int sx0 = x * down / up, sx1 = std::min(p.w, std::max(sx0 + 1, (x + 1) * down / up));
            const int sy0 = y * down / up, sy1 = std::min(p.h, std::max(sy0 + 1, (y + 1) * down / up));
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx) {
                    const uint8_t* s = p.at(sx, sy);
                    for (int k = 0; k < 3; ++k) sum[k] += unsigned(s[k]) * s[3];
                    sum[3] += s[3];
                    ++covered;
                }
            if (sum[3] == 0) continue;
            uint8_t* out = &rgba[(std::size_t(top + y) * std::size_t(size) + std::size_t(left + x)) * 4];
            for (int k = 0; k < 3; ++k) out[k] = uint8_t(sum[k] / sum[3]);
            out[3] = uint8_t(sum[3] / unsigned(covered));
        }
    return rgba;
}

// The picture as SVG: a square viewBox one unit a pixel with the picture centred, and a rectangle for
// each run of same-coloured pixels in a row, drawn with crisp edges.
std::string svg(const Picture& p) {
    const int side = std::max(p.w, p.h);
    const int left = (side - p.w) / 2, top = (side - p.h) / 2;
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 " +
                      std::to_string(side) + " " + std::to_string(side) + "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w;) {
            const uint8_t* c = p.at(x, y);
            int run = 1;
            while (x + run < p.w && std::equal(c, c + 4, p.at(x + run, y))) ++run;
            if (c[3] != 0) {
                char fill[8];
                std::snprintf(fill, sizeof fill, "#%02x%02x%02x", c[0], c[1], c[2]);
                out += "  <rect x=\"" + std::to_string(left + x) + "\" y=\"" + std::to_string(top + y) + "\" width=\"" +
                       std::to_string(run) + "\" height=\"1\" fill=\"" + fill + "\"/>\n";
            }
            x += run;
        }
    return out + "</svg>\n";
}

bool write(const std::string& path, const void* bytes, std::size_t size) {
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    out.close();
    if (!out) std::fprintf(stderr, "mkicon: %s: cannot write\n", path.c_str());
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: mkicon BRASTOK.DAT FOLDER   writes FOLDER/brastok-N.png (N = 16 to 256) and brastok.svg\n", stderr);
        return 2;
    }
    DATAFILE* data = level::open_datafile_for_tool("mkicon", argv[1]);
    if (!data) return 1;
    const Picture hero = trimmed(static_cast<BITMAP*>(data[level::obj::hero_stand].dat),
                                 static_cast<const RGB*>(data[level::obj::game_palette].dat));
    for (int size : sizes) {
        const std::vector<uint8_t> png = picture::encode_png_rgba(size, size, icon(hero, size));
        if (!write(std::string(argv[2]) + "/brastok-" + std::to_string(size) + ".png", png.data(), png.size())) return 1;
    }
    const std::string text = svg(hero);
    return write(std::string(argv[2]) + "/brastok.svg", text.data(), text.size()) ? 0 : 1;
}
