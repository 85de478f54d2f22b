// canvas.h -- an 8-bit picture with the few drawing operations the stand-in art needs
#pragma once

#include "tools/datafile/datafile_writer.h"

#include <cstdint>
#include <string_view>

namespace mkdat {

// Colour 0 is transparent in every sprite; new canvases start all 0. Drawing outside is clipped.
class Canvas {
public:
    Canvas(int w, int h, uint8_t fill = 0);

    int w() const { return bmp_.w; }
    int h() const { return bmp_.h; }
    uint8_t get(int x, int y) const;
    void put(int x, int y, uint8_t c);

    void fill_rect(int x0, int y0, int x1, int y1, uint8_t c);  // corners inclusive
    void frame_rect(int x0, int y0, int x1, int y1, uint8_t c);
    void line(int x0, int y0, int x1, int y1, uint8_t c);
    void thick_line(int x0, int y0, int x1, int y1, int width, uint8_t c);
    void fill_ellipse(int cx, int cy, int rx, int ry, uint8_t c);
    void fill_triangle(int x0, int y0, int x1, int y1, int x2, int y2, uint8_t c);
    // Every non-0 pixel next to a 0 pixel, or every 0 pixel next to a drawn one, becomes `c`.
    void outline(uint8_t c);
    // Draws `text` with the glyphs of `font` (one range, ASCII), each pixel scaled to `scale` x `scale`.
    void text(const datafile::Font& font, int x, int y, std::string_view text, uint8_t c, int scale = 1);
    static int text_width(const datafile::Font& font, std::string_view text, int scale = 1);
    void blit_from(const Canvas& src, int x, int y);  // copies src's non-0 pixels
    Canvas scaled(int factor) const;
    void mirror();

    const datafile::Bitmap& bitmap() const { return bmp_; }

private:
    datafile::Bitmap bmp_;
};

// A repeatable pseudo-random number 0..255 for (seed, x, y), so every build draws the same art.
uint8_t noise(int seed, int x, int y);

// Smooth value noise 0..1 on a lattice of `cell` pixels that repeats every `period` pixels across, so a
// picture's two edges join like any two columns.
double smooth_noise(int seed, double x, double y, int cell, int period);
// Three octaves of it, from `cell` down to a quarter of it, 0..1.
double rough(int seed, double x, double y, int cell, int period);

}  // namespace mkdat
