// tile_sets.cpp -- the solid tile families: a texture per material, edges, corners and tops per shape
#include "tools/mkdat/tiles.h"

#include <map>
#include <vector>
#include <stdexcept>

namespace mkdat {

// Turns a shape code into the sides that are open. The plain codes open one side or an outer
// corner's two sides. The i-codes set only an inner-corner flag. pt, pm and pb open both sides
// plus the top or bottom of a one-wide column. hl, hm and hr open top and bottom of a one-tall
// run. one opens all four. For example, "br" sets bottom and right.
Exposure shape_exposure(const std::string& s) {
    Exposure e;
    if (s == "tl") e.top = e.left = true;
    else if (s == "t") e.top = true;
    else if (s == "tr") e.top = e.right = true;
    else if (s == "l") e.left = true;
    else if (s == "r") e.right = true;
    else if (s == "bl") e.bottom = e.left = true;
    else if (s == "b") e.bottom = true;
    else if (s == "br") e.bottom = e.right = true;
    else if (s == "itl") e.in_tl = true;
    else if (s == "itr") e.in_tr = true;
    else if (s == "ibl") e.in_bl = true;
    else if (s == "ibr") e.in_br = true;
    else if (s == "pt") e.top = e.left = e.right = true;
    else if (s == "pm") e.left = e.right = true;
    else if (s == "pb") e.bottom = e.left = e.right = true;
    else if (s == "hl") e.top = e.bottom = e.left = true;
    else if (s == "hm") e.top = e.bottom = true;
    else if (s == "hr") e.top = e.bottom = e.right = true;
    else if (s == "one") e.top = e.bottom = e.left = e.right = true;
    else if (s != "c" && !(s.size() == 2 && s[0] == 'c' && s[1] >= '2' && s[1] <= '6'))
        throw std::runtime_error("unknown tile shape '" + s + "'");
    return e;
}

// Paints every empty (0) pixel that touches a non-empty pixel left, right, above or below in
// colour c, so the outline sits just outside the drawing.
void inner_outline(Canvas& k, uint8_t c) {
    // Neighbours are read from this copy, so pixels painted during the loop never count as filled.
    // Without it the outline would creep across a whole row, one pixel feeding the next.
    const Canvas before = k;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (before.get(x, y) == 0 &&
                ((x > 0 && before.get(x - 1, y)) || (x < 15 && before.get(x + 1, y)) || (y > 0 && before.get(x, y - 1)) ||
                 (y < 15 && before.get(x, y + 1))))
                k.put(x, y, c);
}

namespace {

// A material: how its inside looks, the shades of its edges and what grows or lies on its top.
struct Material {
    std::string family;
    int base, low, high;  // the inside's shade and the two it is speckled with
    int edge, rim;        // the shade just inside an open side, and the lit row under an open top
    // Family and shade of the outermost row or column on an open side; draw_solid also uses it for
    // corners and notches.
    std::string outline_family;
    int outline;
    // top picks how draw_solid paints an open top; body picks the pattern body() fills the inside
    // with.
    enum class Top { rim, grass, snow, sand, moss } top;
    enum class Body { speckle, rock, brick, ashlar, strata } body;
};

const Material& material(const std::string& name) {
    using T = Material::Top;
    using B = Material::Body;
    // Built once on first call, so the returned reference stays valid. For example, "brick" is
    // stone at 9 speckled with 7 and 11, edge 5, rim 13, outline stone 1, a rim top and a brick
    // body.
    static const std::map<std::string, Material> all = {
        {"meadow", {"earth", 7, 6, 9, 4, 10, "earth", 1, T::grass, B::speckle}},
        {"rock", {"stone", 7, 6, 9, 4, 12, "stone", 1, T::rim, B::rock}},
        {"brick", {"stone", 9, 7, 11, 5, 13, "stone", 1, T::rim, B::brick}},
        {"ashlar", {"stone", 11, 9, 13, 6, 14, "stone", 2, T::rim, B::ashlar}},
        {"snow", {"grey", 7, 6, 9, 4, 11, "blue", 0, T::snow, B::rock}},
        {"deep", {"purple", 4, 3, 6, 2, 9, "purple", 0, T::rim, B::speckle}},
        {"dungeon", {"grey", 5, 3, 7, 2, 9, "grey", 0, T::moss, B::brick}},
        {"sand", {"gold", 8, 7, 10, 5, 12, "earth", 2, T::sand, B::strata}},
    };
    auto it = all.find(name);
    if (it == all.end()) throw std::runtime_error("unknown tile material '" + name + "'");
    return it->second;
}

// The inside, seamless with any neighbour of the family: speckles come in 2 x 2 cells aligned to the
// tile, and anything larger (stones, cracks) stays clear of the edges.
void body(Canvas& k, const Colours& c, const Material& m, int seed) {
    const std::string& f = m.family;
    auto speck = [&](int x, int y) {
        // Noise is taken per 2 x 2 cell, so all four pixels of a cell share one value: below 32
        // gives the low shade, above 230 the high one, else the base.
        const int n = noise(seed, x / 2, y / 2);
        return c.shade(f, n < 32 ? m.low : n > 230 ? m.high : m.base);
    };
    switch (m.body) {
    case Material::Body::speckle:
    case Material::Body::rock:
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) k.put(x, y, speck(x, y));
        if (m.body == Material::Body::speckle) {  // now and then a pebble (in the deep cave a crystal)
            const bool deep = f == "purple";
            // The pebble count follows the seed: seed % 3 of 0 gives two, 1 gives one, anything
            // else none.
            for (int i = 0; i < (seed % 3 == 0 ? 2 : seed % 3 == 1 ? 1 : 0); ++i) {
                // Each pebble is three pixels wide and tall from (px, py). The offsets of 3 and 5
                // keep it off the tile's outer rows and columns.
                const int px = 3 + noise(seed, i, 31) % 9, py = 5 + noise(seed, i, 32) % 7;
                if (deep) {
                    k.put(px + 1, py, c.shade("water", 14));
                    k.line(px, py + 1, px + 2, py + 1, c.shade("water", 10));
                    k.put(px + 1, py + 2, c.shade("water", 7));
                    continue;
                }
                k.fill_rect(px, py, px + 2, py + 1, c.shade("stone", 8));
                k.put(px, py, c.shade("stone", 12));
                k.line(px, py + 2, px + 2, py + 2, c.shade(f, m.low - 1));
            }
        } else {  // a crack with a lit lip
            const int x0 = 3 + noise(seed, 1, 33) % 8, y0 = 3 + noise(seed, 2, 33) % 6;
            // The crack ends three to six rows below its start and drifts at most two columns
            // either way. The second line, one pixel to its right in a lighter shade, is its lit
            // lip.
            const int x1 = x0 + int(noise(seed, 3, 33) % 5) - 2, y1 = y0 + 3 + noise(seed, 4, 33) % 4;
            k.line(x0, y0, x1, y1, c.shade(f, m.low - 2));
            k.line(x0 + 1, y0, x1 + 1, y1, c.shade(f, m.high + 1));
        }
        break;
    case Material::Body::brick:  // 8 x 4 bricks, every other row shifted by 4: repeats every 16 pixels
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // bx tells which of the row's two bricks holds the pixel, so noise gives each
                // brick its own tone of base - 1 to base + 1.
                const int row = y / 4, shift = row % 2 ? 4 : 0, bx = (x + shift) % 16 / 8;
                // Mortar lies on the last row of each 4-row course and on the column where (x +
                // shift) % 8 is 7. For y = 5 (row 1, shift 4) that is x = 3 and x = 11; unshifted
                // rows get x = 7 and x = 15.
                if (y % 4 == 3 || (x + shift) % 8 == 7) {
                    k.put(x, y, c.shade(f, m.low - 3));
                    continue;
                }
                const int tone = m.base + int(noise(seed, bx + row * 3, 7) % 3) - 1;
                k.put(x, y, c.shade(f, y % 4 == 0 ? tone + 2 : tone));
            }
        break;
    case Material::Body::ashlar:  // 16 x 8 blocks, the lower one shifted by 8, each bevelled
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const int shift = y >= 8 ? 8 : 0, lx = (x + shift) % 16, ly = y % 8;
                // Order matters: the lit top row and left column come first, then the dark bevel
                // on row 6 and column 15 overrides them, and row 7 (the joint) overrides
                // everything. At lx 15, ly 0 the pixel ends at m.low; at lx 0, ly 7 it ends at
                // m.low - 3.
                int s = m.base + (noise(seed, x / 2, y / 2) > 215 ? 1 : 0);
                if (ly == 0 || lx == 0) s = m.high + 2;
                if (ly == 6 || lx == 15) s = m.low;
                if (ly == 7) s = m.low - 3;
                k.put(x, y, c.shade(f, s));
            }
        break;
    case Material::Body::strata:  // sandstone: level bands of slightly different shades
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Bands switch every four rows: rows 0 to 3 are base, rows 4 to 7 base - 1, and so
                // on. Sixteen rows hold four whole bands, so stacked tiles continue the pattern.
                const int band = (y / 4) % 2 ? m.base - 1 : m.base;
                const int n = noise(seed, x / 2, y / 2);
                k.put(x, y, c.shade(f, n < 24 ? band - 2 : n > 240 ? band + 2 : band));
            }
        // The seam dots fall on even columns for even seeds and odd columns for odd ones.
        for (int x = 0; x < 16; x += 2) k.put(x + (seed % 2), 15, c.shade(f, m.low - 1));  // a dotted seam
        break;
    }
}

// Blade tips along a grassy top: the same for every tile, so tops join.
constexpr int blade[16] = {1, 3, 2, 1, 2, 4, 2, 1, 3, 2, 1, 2, 3, 1, 2, 3};

// Rows 0 to 3 get fixed shades. Then blade[x] rows hang below, the last one darker. At x = 5 the
// blade is 4, so rows 4 to 7 are drawn and row 7 gets shade 5. x0 and x1 must stay within 0 to 15,
// since they index blade.
void grass_top(Canvas& k, const Colours& c, int x0, int x1) {
    for (int x = x0; x <= x1; ++x) {
        k.put(x, 0, c.shade("green", 4));
        k.put(x, 1, c.shade("green", 13));
        k.put(x, 2, c.shade("green", 10));
        k.put(x, 3, c.shade("green", 8));
        for (int y = 4; y < 4 + blade[x]; ++y) k.put(x, y, c.shade("green", y == 3 + blade[x] ? 5 : 7));
    }
    for (int x = x0 + 2; x <= x1; x += 5) k.put(x, 1, c.shade("gold", 14));  // a glint on the blades
}

void snow_top(Canvas& k, const Colours& c, int x0, int x1) {
    for (int x = x0; x <= x1; ++x) {
        // Depth follows half the blade height: blade 1 gives a 3-row drift, blade 4 a 5-row one.
        // Row 1 is white, the rows under it pale grey, and row depth a blue shadow.
        const int depth = 3 + blade[x] / 2;
        k.put(x, 0, c.shade("blue", 9));
        for (int y = 1; y < depth; ++y) k.put(x, y, y == 1 ? c.entry("white") : c.shade("grey", 14));
        k.put(x, depth, c.shade("blue", 11));
    }
}

// Something set into the inside of a c2..c6 tile, kept clear of the edges.
void feature(Canvas& k, const Colours& c, const std::string& material, int variant) {
    static const std::map<std::string, std::vector<std::string>> what = {
        {"meadow", {"stone", "bone"}}, {"rock", {"crystal", "fossil", "moss"}}, {"ashlar", {"emblem"}},
        {"dungeon", {"crack", "moss", "grate", "skull", "ring"}}, {"sand", {"glyph"}},
        {"brick", {"crack"}}, {"snow", {"crystal"}}, {"deep", {"crystal"}}};
    auto it = what.find(material);
    if (it == what.end() || variant < 0 || variant >= int(it->second.size()))
        throw std::runtime_error("no inside variant c" + std::to_string(variant + 2) + " for " + material);
    const std::string& f = it->second[size_t(variant)];
    const uint8_t ink = c.shade("grey", 1);
    if (f == "stone") {
        k.fill_ellipse(8, 8, 4, 3, c.shade("stone", 8));
        k.fill_ellipse(7, 7, 2, 1, c.shade("stone", 12));
        k.line(5, 11, 11, 11, c.shade("earth", 3));
    } else if (f == "bone") {
        k.thick_line(4, 10, 11, 6, 2, c.shade("skin", 14));
        for (int e : {0, 1}) k.fill_ellipse(e ? 12 : 3, e ? 5 : 10, 1, 1, c.shade("skin", 13));
    } else if (f == "crystal") {
        for (int i = 0; i < 3; ++i) {
            const int x = 4 + i * 3, h = 3 + (i % 2) * 3;
            k.fill_triangle(x, 12, x + 1, 12 - h, x + 2, 12, c.shade("water", 10 + i));
            k.put(x + 1, 12 - h, c.entry("white"));
        }
    } else if (f == "fossil") {
        for (int r = 4; r >= 1; --r) k.fill_ellipse(8, 8, r, r, c.shade("stone", r % 2 ? 10 : 5));
    } else if (f == "moss") {
        for (int y = 3; y < 13; ++y)
            for (int x = 3; x < 13; ++x)
                if ((x * 7 + y * 5) % 11 < 5 && (x - 8) * (x - 8) + (y - 8) * (y - 8) < 20) k.put(x, y, c.shade("green", 6 + (x + y) % 3));
    } else if (f == "emblem") {
        k.fill_ellipse(8, 8, 4, 4, c.shade("stone", 8));
        k.fill_ellipse(8, 8, 3, 3, c.shade("stone", 12));
        k.line(8, 5, 8, 11, c.shade("stone", 6));
        k.line(5, 8, 11, 8, c.shade("stone", 6));
    } else if (f == "crack") {
        k.line(3, 3, 7, 8, ink);
        k.line(7, 8, 6, 13, ink);
        k.line(7, 8, 12, 10, ink);
    } else if (f == "grate") {
        k.fill_rect(4, 4, 11, 11, ink);
        for (int x = 5; x < 12; x += 2) k.line(x, 4, x, 11, c.shade("grey", 9));
        k.frame_rect(3, 3, 12, 12, c.shade("grey", 7));
    } else if (f == "skull") {
        k.fill_ellipse(8, 7, 3, 3, c.shade("skin", 13));
        k.fill_rect(6, 9, 10, 11, c.shade("skin", 13));
        k.put(7, 7, ink);
        k.put(9, 7, ink);
    } else if (f == "ring") {  // an iron ring on a staple
        k.fill_rect(7, 3, 8, 5, c.shade("grey", 6));
        k.fill_ellipse(8, 9, 3, 4, c.shade("grey", 10));
        k.fill_ellipse(8, 9, 2, 3, 0);
        k.fill_ellipse(8, 9, 2, 3, c.shade("grey", 4));
    } else if (f == "glyph") {  // a carved eye
        k.fill_ellipse(8, 8, 5, 2, c.shade("gold", 4));
        k.fill_ellipse(8, 8, 1, 1, c.shade("red", 8));
        k.line(3, 12, 13, 12, c.shade("gold", 4));
    }
}

}  // namespace

// Steps run in a fixed order: body, feature, bottom, left, right, top, outer corners, inner
// corners. Each later step paints over earlier ones, so tops cover the side columns in their top
// rows, and corners and notches get the last word.
Canvas draw_solid(const Colours& c, const std::string& name, const std::string& shape, int seed) {
    const Material& m = material(name);
    const Exposure e = shape_exposure(shape);
    Canvas k(16, 16);
    body(k, c, m, seed);
    // shape_exposure has already thrown for any other c-code, so this index is always 0 to 4.
    if (shape.size() == 2 && shape[0] == 'c') feature(k, c, name, shape[1] - '2');
    const uint8_t ol = c.shade(m.outline_family, m.outline), edge = c.shade(m.family, m.edge);
    const uint8_t rim = c.shade(m.family, m.rim);

    if (e.bottom) {
        k.line(0, 14, 15, 14, edge);
        k.line(0, 15, 15, 15, ol);
        if (m.top == Material::Top::grass)  // roots and crumbs hang from an open underside
            for (int x = 1; x < 15; x += 3 + noise(seed, x, 9) % 3) k.put(x, 15, noise(seed, x, 8) % 2 ? 0 : edge);
    }
    if (e.left) {
        k.line(1, 0, 1, 15, edge);
        k.line(0, 0, 0, 15, ol);
    }
    if (e.right) {
        k.line(14, 0, 14, 15, edge);
        k.line(15, 0, 15, 15, ol);
    }
    if (e.top) {
        switch (m.top) {
        case Material::Top::grass: grass_top(k, c, 0, 15); break;
        case Material::Top::snow: snow_top(k, c, 0, 15); break;
        case Material::Top::sand:
            k.line(0, 0, 15, 0, ol);
            k.line(0, 1, 15, 1, c.shade(m.family, 14));
            for (int x = 0; x < 16; ++x) k.put(x, 2, c.shade(m.family, x % 4 == 1 ? 10 : 12));
            break;
        case Material::Top::moss:
            k.line(0, 0, 15, 0, ol);
            for (int x = 0; x < 16; ++x)
                for (int y = 1; y < 2 + blade[x] / 2; ++y) k.put(x, y, c.shade("green", y == 1 ? 8 : 5));
            break;
        case Material::Top::rim:
            k.line(0, 0, 15, 0, ol);
            k.line(0, 1, 15, 1, rim);
            k.line(0, 2, 15, 2, c.shade(m.family, m.high));
            break;
        }
        // Every top style paints the full width, covering the side outlines in the top rows. These
        // lines put the outline back down to row 4.
        if (e.left) k.line(0, 0, 0, 4, ol);
        if (e.right) k.line(15, 0, 15, 4, ol);
    }
    // Rounded outer corners; the rounding shows the backdrop through.
    auto round = [&](int cx, int cy, int dx, int dy) {
        k.put(cx, cy, 0);
        k.put(cx + dx, cy, ol);
        k.put(cx, cy + dy, ol);
    };
    if (e.top && e.left) round(0, 0, 1, 1);
    if (e.top && e.right) round(15, 0, -1, 1);
    if (e.bottom && e.left) round(0, 15, 1, -1);
    if (e.bottom && e.right) round(15, 15, -1, -1);
    // Inner corners: the open diagonal neighbour's edges meet here.
    auto notch = [&](int cx, int cy, int dx, int dy, bool upper) {
        if (upper && m.top == Material::Top::grass) {  // the lower step's grass runs into the corner
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j + i < 4; ++j) k.put(cx + dx * i, cy + dy * j, c.shade("green", j == 0 ? 4 : 9));
            return;
        }
        k.put(cx, cy, ol);
        k.put(cx + dx, cy, ol);
        k.put(cx, cy + dy, ol);
        k.put(cx + dx, cy + dy, edge);
    };
    if (e.in_tl) notch(0, 0, 1, 1, true);
    if (e.in_tr) notch(15, 0, -1, 1, true);
    if (e.in_bl) notch(0, 15, 1, -1, false);
    if (e.in_br) notch(15, 15, -1, -1, false);
    return k;
}

}  // namespace mkdat
