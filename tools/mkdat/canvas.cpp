// canvas.cpp -- clipped pixel drawing on 8-bit pictures
#include "tools/mkdat/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace mkdat {

// Pixels are kept row by row, `w` per row; the product is taken in size_t so a large width times
// height is not computed in int.
Canvas::Canvas(int w, int h, uint8_t fill) {
    bmp_.w = w;
    bmp_.h = h;
    bmp_.pixels.assign(size_t(w) * size_t(h), fill);
}

// Reads outside the picture give 0, so `outline` and `blit_from` treat everything past the edges
// as transparent without checks of their own.
uint8_t Canvas::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= bmp_.w || y >= bmp_.h) return 0;
    return bmp_.pixels[size_t(y) * size_t(bmp_.w) + size_t(x)];
}

// Writes outside the picture are dropped, which is the clipping every drawing call below relies
// on.
void Canvas::put(int x, int y, uint8_t c) {
    if (x < 0 || y < 0 || x >= bmp_.w || y >= bmp_.h) return;
    bmp_.pixels[size_t(y) * size_t(bmp_.w) + size_t(x)] = c;
}

// Corners may come in either order, since the loops run from the smaller to the larger coordinate:
// (5, 2, 3, 4) fills x 3..5 and y 2..4.
void Canvas::fill_rect(int x0, int y0, int x1, int y1, uint8_t c) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) put(x, y, c);
}

void Canvas::frame_rect(int x0, int y0, int x1, int y1, uint8_t c) {
    line(x0, y0, x1, y0, c);
    line(x0, y1, x1, y1, c);
    line(x0, y0, x0, y1, c);
    line(x1, y0, x1, y1, c);
}

// Integer Bresenham: `err` tracks the step error for both axes, with dy kept negative, and each
// pass steps x, y or both. It stops only on the exact end point, so both end points are drawn.
void Canvas::line(int x0, int y0, int x1, int y1, uint8_t c) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (true) {
        put(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Draws width x width copies of the line, offset from lo to hi on both axes. Width 3 gives offsets
// -1..1; width 4 gives -1..2, so even widths lean right and down; width 1 is a plain line.
void Canvas::thick_line(int x0, int y0, int x1, int y1, int width, uint8_t c) {
    const int lo = -(width - 1) / 2, hi = width / 2;
    for (int a = lo; a <= hi; ++a)
        for (int b = lo; b <= hi; ++b) line(x0 + a, y0 + b, x1 + a, y1 + b, c);
}

// Tests x²/(rx²+rx) + y²/(ry²+ry) <= 1 multiplied out in long. For rx = ry = 2 the bound is 36:
// (2, 1) gives 24 + 6 = 30 and is filled, while (2, 2) gives 48 and is not. A radius of 0 gives a
// single pixel.
void Canvas::fill_ellipse(int cx, int cy, int rx, int ry, uint8_t c) {
    rx = std::max(rx, 0);
    ry = std::max(ry, 0);
    const long rx2 = long(rx) * rx + rx, ry2 = long(ry) * ry + ry;  // the +r rounds the rim outwards a little
    for (int y = -ry; y <= ry; ++y)
        for (int x = -rx; x <= rx; ++x)
            if (long(x) * x * ry2 + long(y) * y * rx2 <= rx2 * ry2) put(cx + x, cy + y, c);
}

// Scans the bounding box and keeps a pixel when all three edge products share a sign. Either
// winding therefore fills, and pixels exactly on an edge (product 0) are included.
void Canvas::fill_triangle(int x0, int y0, int x1, int y1, int x2, int y2, uint8_t c) {
    const int minx = std::min({x0, x1, x2}), maxx = std::max({x0, x1, x2});
    const int miny = std::min({y0, y1, y2}), maxy = std::max({y0, y1, y2});
    auto side = [](int ax, int ay, int bx, int by, int px, int py) {
        return long(bx - ax) * (py - ay) - long(by - ay) * (px - ax);
    };
    for (int y = miny; y <= maxy; ++y)
        for (int x = minx; x <= maxx; ++x) {
            const long a = side(x0, y0, x1, y1, x, y), b = side(x1, y1, x2, y2, x, y), d = side(x2, y2, x0, y0, x, y);
            if ((a >= 0 && b >= 0 && d >= 0) || (a <= 0 && b <= 0 && d <= 0)) put(x, y, c);
        }
}

// Works from a copy so pixels set in this pass do not count as ink and the rim stays one pixel
// wide. Only 0 pixels whose four neighbours include a non-0 pixel change.
void Canvas::outline(uint8_t c) {
    const Canvas before = *this;
    for (int y = 0; y < h(); ++y)
        for (int x = 0; x < w(); ++x) {
            if (before.get(x, y) != 0) continue;
            const bool next_to_ink = before.get(x - 1, y) || before.get(x + 1, y) || before.get(x, y - 1) ||
                                     before.get(x, y + 1);
            if (next_to_ink) put(x, y, c);
        }
}

namespace {
// Ranges are half-open, first to first + glyph count, and the first range holding `ch` wins.
const datafile::Glyph* find_glyph(const datafile::Font& font, unsigned char ch) {
    for (const auto& r : font.ranges)
        if (ch >= r.first && ch < r.first + int(r.glyphs.size())) return &r.glyphs[size_t(ch - r.first)];
    return nullptr;
}
}  // namespace

void Canvas::text(const datafile::Font& font, int x, int y, std::string_view s, uint8_t c, int scale) {
    for (unsigned char ch : s) {
        const datafile::Glyph* g = find_glyph(font, ch);
        // Characters the font lacks are skipped and do not move the pen.
        if (!g) continue;
        // Glyph rows are packed most significant bit first, rounded up to whole bytes: a
        // 10-pixel-wide glyph has 2 bytes per row.
        const int stride = (g->w + 7) / 8;
        for (int gy = 0; gy < g->h; ++gy)
            for (int gx = 0; gx < g->w; ++gx)
                if (g->rows[size_t(gy * stride + gx / 8)] & (0x80 >> (gx % 8)))
                    fill_rect(x + gx * scale, y + gy * scale, x + gx * scale + scale - 1, y + gy * scale + scale - 1, c);
        x += g->w * scale;
    }
}

// Sums the same advances `text` makes, skipping missing glyphs in the same way, so the two always
// agree.
int Canvas::text_width(const datafile::Font& font, std::string_view s, int scale) {
    int w = 0;
    for (unsigned char ch : s)
        if (const datafile::Glyph* g = find_glyph(font, ch)) w += g->w * scale;
    return w;
}

// Colour 0 in `src` is skipped, so the destination shows through.
void Canvas::blit_from(const Canvas& src, int x, int y) {
    for (int sy = 0; sy < src.h(); ++sy)
        for (int sx = 0; sx < src.w(); ++sx)
            if (uint8_t c = src.get(sx, sy)) put(x + sx, y + sy, c);
}

// Nearest-neighbour: each source pixel becomes a factor x factor block.
Canvas Canvas::scaled(int factor) const {
    Canvas out(w() * factor, h() * factor);
    for (int y = 0; y < out.h(); ++y)
        for (int x = 0; x < out.w(); ++x) out.put(x, y, get(x / factor, y / factor));
    return out;
}

// Reverses each row in place, a left-right flip.
void Canvas::mirror() {
    for (int y = 0; y < h(); ++y)
        std::reverse(bmp_.pixels.begin() + long(y) * w(), bmp_.pixels.begin() + long(y + 1) * w());
}

// Multiplies and xor-shifts mix the three inputs; the same inputs always give the same byte.
uint8_t noise(int seed, int x, int y) {
    uint32_t v = uint32_t(seed) * 0x9e3779b1u ^ uint32_t(x) * 0x85ebca6bu ^ uint32_t(y) * 0xc2b2ae35u;
    v ^= v >> 15;
    v *= 0x2c1b3c6du;
    v ^= v >> 12;
    v *= 0x297a2d39u;
    v ^= v >> 15;
    return uint8_t(v & 0xff);
}

// Eases between the four lattice values around the point. Column indices wrap modulo `cells`, also
// for negative x, so the pattern repeats every cells * cell pixels. With cell 22 and period 100
// that is 88, not 100. Rows do not wrap.
double smooth_noise(int seed, double x, double y, int cell, int period) {
    const int cells = std::max(1, period / cell);
    const double gx = x / cell, gy = y / cell;
    const int x0 = int(std::floor(gx)), y0 = int(std::floor(gy));
    const double fx = gx - x0, fy = gy - y0;
    auto at = [&](int ix, int iy) { return noise(seed, ((ix % cells) + cells) % cells, iy) / 255.0; };
    auto ease = [](double t) { return t * t * (3 - 2 * t); };
    const double a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * ease(fx);
    const double b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * ease(fx);
    return a + (b - a) * ease(fy);
}

// Weights 4, 2 and 1 over 7 keep the sum within 0..1, with finer octaves counting less.
double rough(int seed, double x, double y, int cell, int period) {
    return (smooth_noise(seed, x, y, cell, period) * 4 + smooth_noise(seed + 1, x, y, cell / 2, period) * 2 +
            smooth_noise(seed + 2, x, y, cell / 4, period)) /
           7;
}

}  // namespace mkdat
