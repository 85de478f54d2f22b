// contact_sheet.cpp -- renders the review sheet: pictures in rows, each labelled with its object index
#include "tools/mkdat/contact_sheet.h"

#include "level/catalogue.h"
#include "level/play_palette.h"
#include "tools/mkdat/canvas.h"

#include <algorithm>
#include <string>

namespace mkdat {

namespace {

// Each picture gets label_h pixel rows below it for its index.
constexpr int sheet_width = 1280, gap = 6, label_h = 13;

struct Rgb {
    uint8_t r, g, b;
};

// Passes each stored channel through level::eight_bits for the sheet's 8-bit image.
Rgb shown(const datafile::Rgb& c) {  // the colour as the display shows it
    return {level::eight_bits(c.r), level::eight_bits(c.g), level::eight_bits(c.b)};
}

// The palette the game shows while playing: entries 192..254 a ramp of pure blue.
datafile::Palette play_palette(datafile::Palette p) {
    // `p` is taken by value, so the caller's palette is left as it was and only the ramp entries
    // change.
    for (int i = level::ramp_first; i <= level::ramp_last; ++i) p[size_t(i)] = datafile::Rgb{0, 0, level::ramp_blue(i)};
    return p;
}

// Pictures up to 80 x 64 are shown doubled.
int scale_of(const datafile::Bitmap& b) { return b.w <= 80 && b.h <= 64 ? 2 : 1; }

// The number is drawn in colour 1 on a scratch canvas, and every set pixel goes onto the sheet in
// one fixed light colour.
void label(picture::Rgb8Image& img, const datafile::Font& font, int x, int y, int index) {
    const std::string text = std::to_string(index);
    Canvas k(Canvas::text_width(font, text) + 1, label_h);
    k.text(font, 0, 0, text, 1);
    for (int yy = 0; yy < k.h(); ++yy)
        for (int xx = 0; xx < k.w(); ++xx)
            if (k.get(xx, yy)) img.put(x + xx, y + yy, 235, 235, 210);
}

}  // namespace

picture::Rgb8Image contact_sheet(const std::vector<SheetPicture>& pictures, const datafile::Palette& game,
                        const datafile::Palette& title, const datafile::Font& label_font) {
    const datafile::Palette play = play_palette(game);
    // First pass places every cell; the second draws them.
    struct Cell {
        int x, y, scale;
        const SheetPicture* p;
    };
    std::vector<Cell> cells;
    int x = gap, y = gap, row_h = 0;
    for (const auto& p : pictures) {
        const int s = scale_of(p.bitmap);
        // A cell is at least 24 wide so a label fits under a narrow picture, and its height
        // includes the label.
        const int cw = std::max(p.bitmap.w * s, 24), ch = p.bitmap.h * s + label_h;
        // Starts a new row when the cell would pass the sheet's edge: at x = 1200, a width of 80
        // gives 1200 + 80 + 6 = 1286 > 1280. The new row starts below the tallest cell of the last
        // one.
        if (x + cw + gap > sheet_width) {
            x = gap;
            y += row_h + gap;
            row_h = 0;
        }
        cells.push_back({x, y, s, &p});
        x += cw + gap;
        row_h = std::max(row_h, ch);
    }
    // The sheet's height follows the last row placed in the first pass.
    picture::Rgb8Image img(sheet_width, y + row_h + gap, 24, 24, 28);
    for (const Cell& c : cells) {
        const datafile::Bitmap& b = c.p->bitmap;
        const datafile::Palette& pal = c.p->title_palette ? title : play;
        const bool backdrop = c.p->index == level::obj::backdrop;
        for (int py = 0; py < b.h * c.scale; ++py)
            for (int px = 0; px < b.w * c.scale; ++px) {
                // Samples the source pixel under each scaled pixel.
                const uint8_t v = b.pixels[size_t(py / c.scale) * size_t(b.w) + size_t(px / c.scale)];
                Rgb out;
                // Colour 0 stays as palette entry 0 in title pictures. The backdrop shows the blue
                // ramp it lies over, one entry per 4 rows, so row 0 takes ramp_first + 3. Other
                // sprites get a checkerboard of 4-pixel squares.
                if (v != 0 || c.p->title_palette) out = shown(pal[v]);
                else if (backdrop) out = shown(play[size_t(level::ramp_first + (py + 14) / 4)]);  // the bands it is drawn over
                else out = ((px / 4 + py / 4) % 2) ? Rgb{70, 110, 190} : Rgb{80, 122, 200};  // a sky behind sprites
                img.put(c.x + px, c.y + py, out.r, out.g, out.b);
            }
        // The label sits just under the scaled picture, in the rows that were reserved for it.
        label(img, label_font, c.x, c.y + b.h * c.scale, c.p->index);
    }
    return img;
}

}  // namespace mkdat
