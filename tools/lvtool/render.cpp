// render.cpp -- draws a level into an 8-bit bitmap with the game's pictures, then converts it to true colour
#include "render.h"

#include "level/catalogue.h"
#include "level/checks.h"
#include "level/enemy_types.h"
#include "level/geometry.h"
#include "level/play_palette.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace lvtool {

namespace {

namespace obj = level::obj;

constexpr int cell = level::cell_px;
constexpr int side = level::map_size * cell;
constexpr int sky_entry = 200;  // from the game's blue ramp, as the sky behind the playfield

struct BitmapDeleter {
    void operator()(BITMAP* b) const { destroy_bitmap(b); }
};

// The play palette: the data file's palette 138 with the game's blue ramp.
void play_palette(const DATAFILE* data, PALETTE pal) {
    const RGB* base = static_cast<const RGB*>(data[obj::game_palette].dat);
    for (int i = 0; i < PAL_SIZE; ++i) pal[i] = base[i];
    for (int i = level::ramp_first; i <= level::ramp_last; ++i) pal[i] = RGB{0, 0, level::ramp_blue(i), 0};
}

BITMAP* picture(const DATAFILE* data, int index) {
    return data[index].type == DAT_BITMAP ? static_cast<BITMAP*>(data[index].dat) : nullptr;
}

void sprite(BITMAP* to, const DATAFILE* data, int index, int x, int y, bool flip) {
    BITMAP* b = picture(data, index);
    if (!b) return;
    if (flip)
        draw_sprite_h_flip(to, b, x, y);
    else
        draw_sprite(to, b, x, y);
}

void tiles(BITMAP* to, const level::Image& image, const DATAFILE* data) {
    for (int x = 0; x < level::map_size; ++x)
        for (int y = 0; y < level::map_size; ++y) {
            const int c = image[level::cell_word(x, y)];
            if (c == level::empty || c == obj::start_marker) continue;
            // As in play: items and other low codes 2 pixels down, tiles at the cell's corner.
            sprite(to, data, c, x * cell, y * cell + (c < obj::tile_first ? 2 : 0), false);
        }
}

void enemies(BITMAP* to, const level::Image& image, const DATAFILE* data, int bar, int end) {
    const int ncount = image[level::ncount_word];
    for (int i = 0; i <= ncount; ++i) {
        const level::Placement p = level::slot(image, i);
        if (p.type < 0 || p.type >= level::enemy_types) continue;
        const int w = level::nastydim[p.type * 2], h = level::nastydim[p.type * 2 + 1];
        const int top = p.y * cell + level::nme4[p.type];
        sprite(to, data, level::nme2[p.type], p.x * cell, top, level::nme3[p.type] != 0);
        if (p.x2 == level::empty) continue;
        // The patrol: the strip the enemy's left edge sweeps, plus its width, at half its height.
        const int left = std::min(p.x, p.x2) * cell, right = std::max(p.x, p.x2) * cell + w - 1;
        const int mid = top + h / 2;
        rectfill(to, left, mid - 1, right, mid, bar);
        rectfill(to, left, mid - 5, left + 1, mid + 4, end);
        rectfill(to, right - 1, mid - 5, right, mid + 4, end);
    }
}

void grid(BITMAP* to, const DATAFILE* data, int ink) {
    const FONT* f = data[obj::font_small].type == DAT_FONT ? static_cast<const FONT*>(data[obj::font_small].dat) : font;
    // Dotted, so the lines read without hiding what lies under them.
    for (int k = 0; k < level::map_size; k += 10)
        for (int p = 0; p < side; p += 4) {
            putpixel(to, k * cell, p, ink);
            putpixel(to, p, k * cell, ink);
        }
    for (int k = 0; k < level::map_size; k += 10)
        for (int j = 0; j < level::map_size; j += 10) {
            char label[16];
            std::snprintf(label, sizeof label, "%d,%d", k, j);
            textout_ex(to, f, label, k * cell + 2, j * cell + 2, ink, -1);
        }
}

}  // namespace

picture::Palette256 play_colours(const DATAFILE* data) {
    PALETTE pal;
    play_palette(data, pal);
    picture::Palette256 out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = {level::eight_bits(pal[i].r), level::eight_bits(pal[i].g), level::eight_bits(pal[i].b)};
    return out;
}

picture::Rgb8Image render_level(const level::Image& image, const DATAFILE* data, const RenderOptions& options) {
    PALETTE pal;
    play_palette(data, pal);
    const picture::Palette256 colours = play_colours(data);
    const int white = bestfit_color(pal, 63, 63, 63), red = bestfit_color(pal, 63, 8, 8),
              yellow = bestfit_color(pal, 63, 56, 0), shade = bestfit_color(pal, 12, 12, 12);
    std::unique_ptr<BITMAP, BitmapDeleter> map(create_bitmap_ex(8, side, side));
    clear_to_color(map.get(), sky_entry);
    grid(map.get(), data, white);
    // Column 99: every other pixel darkened, so the tiles under it still show.
    tiles(map.get(), image, data);
    for (int y = 0; y < side; ++y)
        for (int x = (level::map_size - 1) * cell + (y & 1); x < side; x += 2) putpixel(map.get(), x, y, shade);
    enemies(map.get(), image, data, red, yellow);
    int sx = 0, sy = 0;
    if (level::start_cell(image, sx, sy)) {
        // The hero as he stands after his first fall of 2 pixels.
        sprite(map.get(), data, obj::hero_stand, sx * cell, sy * cell + 2, false);
        rect(map.get(), sx * cell - 1, sy * cell - 1, sx * cell + 2 * cell, sy * cell + 2 * cell + 2, white);
    }

    int x0 = 0, y0 = 0, x1 = level::map_size - 1, y1 = level::map_size - 1;
    if (options.crop) {
        x0 = y0 = level::map_size;
        x1 = y1 = -1;
        auto cover = [&](int x, int y) {
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        };
        for (int x = 0; x < level::map_size; ++x)
            for (int y = 0; y < level::map_size; ++y)
                if (image[level::cell_word(x, y)] != level::empty) cover(x, y);
        for (int i = 0; i <= image[level::ncount_word]; ++i) {
            const level::Placement p = level::slot(image, i);
            if (p.type >= 0 && p.type < level::enemy_types && p.y >= 0 && p.y < level::map_size) cover(p.x, p.y);
        }
        if (x1 < 0) x0 = y0 = x1 = y1 = 0;
        // A margin of two cells, enough for the sprites that reach past their cells.
        x0 = std::max(0, x0 - 2);
        y0 = std::max(0, y0 - 2);
        x1 = std::min(level::map_size - 1, x1 + 2);
        y1 = std::min(level::map_size - 1, y1 + 2);
    }
    picture::Rgb8Image out((x1 - x0 + 1) * cell, (y1 - y0 + 1) * cell);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            const picture::Rgb8& c = colours[std::size_t(getpixel(map.get(), x0 * cell + x, y0 * cell + y))];
            out.put(x, y, c.r, c.g, c.b);
        }
    return out;
}

}  // namespace lvtool
