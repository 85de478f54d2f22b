// itemtable.cpp -- draws every item of the built brastok.dat into docs/items/ and prints the README's item table
#include "level/catalogue.h"
#include "level/datafile_check.h"
#include "level/item_types.h"
#include "level/play_palette.h"
#include "tools/picture/png_file.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

constexpr int scale = 2;  // the items are 16 pixels wide: doubled, they read beside a line of text

// The item as a PNG with its transparent colour left transparent, each pixel scale x scale.
void write_item(const DATAFILE* data, int code, const std::string& path) {
    const BITMAP* b = static_cast<const BITMAP*>(data[code].dat);
    const RGB* pal = static_cast<const RGB*>(data[level::obj::game_palette].dat);
    const int w = b->w * scale, h = b->h * scale;
    std::vector<uint8_t> rgba(size_t(w * h * 4), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int p = getpixel(const_cast<BITMAP*>(b), x / scale, y / scale);
            if (p == 0) continue;
            uint8_t* px = &rgba[size_t((y * w + x) * 4)];
            const RGB& c = pal[p];
            px[0] = level::eight_bits(c.r), px[1] = level::eight_bits(c.g);
            px[2] = level::eight_bits(c.b), px[3] = 255;
        }
    const std::vector<uint8_t> png = picture::encode_png_rgba(w, h, rgba);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: itemtable BRASTOK.DAT DOCS   draw the items into DOCS/items/ and print their table\n");
        return 2;
    }
    const std::string docs = argv[2];
    DATAFILE* data = level::open_datafile_for_tool("itemtable", argv[1]);
    if (!data) return 1;
    try {
        std::printf("| item | code | what it does |\n|---|---|---|\n");
        for (int code = level::obj::item_first; code <= level::obj::item_last; ++code) {
            const std::string name = "items/item" + std::to_string(code) + ".png";
            write_item(data, code, docs + "/" + name);
            const std::string_view words = level::effect_words(level::item_effect(code));
            std::printf("| ![item %d](docs/%s) | %d | %.*s |\n", code, name.c_str(), code, int(words.size()), words.data());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "itemtable: %s\n", e.what());
        unload_datafile(data);
        return 1;
    }
    unload_datafile(data);  // freed, so the sanitizer build's leak check has nothing to report
    return 0;
}
