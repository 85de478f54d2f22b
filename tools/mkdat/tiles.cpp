// tiles.cpp -- the stand-in 16 x 16 tile set: solid blocks, walk-through pieces, water, hazards, exit, arrows
#include "tools/mkdat/art.h"

#include <cmath>
#include <stdexcept>

namespace mkdat {

namespace {

// Speckled fill of the whole tile in shades around `level` of a family.
void speckle(Canvas& k, const Colours& c, const std::string& family, int level, int seed) {
    // The level moves down 2 where the noise value is below 40 and up 2 where it is above 220, and
    // stays put otherwise, so level 7 gives shades 5, 7 or 9.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int n = noise(seed, x, y);
            k.put(x, y, c.shade(family, level + (n < 40 ? -2 : n > 220 ? 2 : 0)));
        }
}

// Drawn over a fill to give a raised edge: light shades 14 and 12 on the top and left edges, dark
// shades 3 and 4 on the bottom and right.
void bevel(Canvas& k, const Colours& c, const std::string& family) {
    k.line(0, 0, 15, 0, c.shade(family, 14));
    k.line(0, 0, 0, 15, c.shade(family, 12));
    k.line(0, 15, 15, 15, c.shade(family, 3));
    k.line(15, 0, 15, 15, c.shade(family, 4));
}

// One half (0 left, 1 right) of a 32 x 16 arrow pointing `dir`, gold on transparent.
Canvas arrow_half(const Colours& c, const std::string& dir, int half) {
    // The arrow is drawn once across two tiles' width and then cut, so the two halves of a pair
    // line up exactly.
    Canvas a(32, 16);
    const uint8_t gold = c.shade("gold", 12);
    // Down is drawn as up and then flipped top to bottom.
    if (dir == "up" || dir == "down") {
        a.fill_triangle(16, 1, 3, 8, 28, 8, gold);
        a.fill_rect(11, 8, 20, 14, gold);
        if (dir == "down")
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 32; ++x) {
                    // Swaps row y with row 15 - y for the top eight rows only, which mirrors all
                    // 16 rows once: row 0 with 15, and so on to row 7 with 8.
                    const uint8_t t = a.get(x, y);
                    a.put(x, y, a.get(x, 15 - y));
                    a.put(x, 15 - y, t);
                }
    } else if (dir == "right") {
        // Only up, down and right are drawn; any other direction throws below.
        a.fill_rect(2, 5, 18, 10, gold);
        a.fill_triangle(18, 1, 30, 8, 18, 14, gold);
    } else {
        throw std::runtime_error("unknown arrow direction '" + dir + "'");
    }
    // Outlined while still one 32-wide shape, before the cut, so both halves take their outline
    // from the same arrow.
    a.outline(c.shade("earth", 2));
    Canvas k(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) k.put(x, y, a.get(x + 16 * half, y));
    return k;
}

}  // namespace

Canvas draw_tile(const Colours& c, const ArtContext& ctx, const std::string& style, const std::string& family, int seed) {
    Canvas k(16, 16);
    // Shades 3, 8 and 13 of the family, shared by the styles that need a dark, base and light
    // tone.
    const uint8_t dark = c.shade(family, 3), base = c.shade(family, 8), light = c.shade(family, 13);
    if (style == "dirt") {
        speckle(k, c, family, 7, seed);
        // Three stone-coloured specks, placed by noise values taken mod 16.
        for (int i = 0; i < 3; ++i) k.fill_ellipse(noise(seed, i, 9) % 16, noise(seed, i, 7) % 16, 1, 1, c.shade("stone", 9));
    } else if (style == "grass") {
        // An earth speckle under a four-row band of the family's colour, with one blade per column
        // hanging 0 to 2 pixels below row 3, in shades 6, 8 and 10 in turn.
        speckle(k, c, "earth", 7, seed);
        k.fill_rect(0, 0, 15, 3, c.shade(family, 9));
        for (int x = 0; x < 16; ++x) k.line(x, 3, x, 3 + noise(seed, x, 0) % 3, c.shade(family, 6 + (x % 3) * 2));
        k.line(0, 0, 15, 0, light);
    } else if (style == "stone") {
        speckle(k, c, family, 8, seed);
        bevel(k, c, family);
    } else if (style == "brick") {
        k.fill_rect(0, 0, 15, 15, c.shade("grey", 6));
        for (int row = 0; row < 4; ++row) {
            // Alternate rows are offset by 4, and the parity of the seed decides which rows those
            // are; starting bx at -8 + shift puts a part brick on the left edge, and each brick
            // spans bx + 1 to bx + 7, leaving grey mortar between.
            const int shift = (row + seed) % 2 ? 4 : 0;
            for (int bx = -8 + shift; bx < 16; bx += 8)
                k.fill_rect(bx + 1, row * 4 + 1, bx + 7, row * 4 + 3, c.shade(family, 7 + noise(seed, bx, row) % 4));
        }
    } else if (style == "crate") {
        k.fill_rect(0, 0, 15, 15, base);
        // Plank seams fall on rows 4, 8 and 12.
        for (int y = 4; y < 16; y += 4) k.line(1, y, 14, y, dark);
        k.frame_rect(0, 0, 15, 15, dark);
        k.line(1, 1, 14, 14, light);
    } else if (style == "metal") {
        k.fill_rect(0, 0, 15, 15, base);
        bevel(k, c, family);
        // Four rivets, at (3,3), (3,12), (12,3) and (12,12).
        for (int p : {3, 12}) {
            k.put(p, 3, light);
            k.put(p, 12, light);
        }
    } else if (style == "platform") {  // walk-through: a plank top on posts
        k.fill_rect(0, 0, 15, 4, base);
        k.line(0, 0, 15, 0, light);
        k.line(0, 4, 15, 4, dark);
        // A knot in the plank whose column comes from seed % 6: 5 to 10 for a non-negative seed.
        k.put(5 + seed % 6, 2, dark);
        k.fill_rect(2, 5, 3, 15, dark);
        k.fill_rect(12, 5, 13, 15, dark);
    } else if (style == "bridge") {
        k.line(0, 1, 15, 1, c.shade("earth", 10));
        // Posts every 4 columns, each 3 wide and lit on its top-left pixel, hung from the rail on
        // row 1.
        for (int x = 0; x < 16; x += 4) {
            k.fill_rect(x, 3, x + 2, 6, base);
            k.put(x, 3, light);
            k.line(x + 1, 1, x + 1, 3, c.shade("earth", 10));
        }
    } else if (style == "tuft") {
        k.fill_rect(0, 0, 15, 2, base);
        // One blade on every second column, leaning by -1 to +1 and ending on rows 5 to 10;
        // columns 0, 4, 8 and 12 take the light shade and the rest take base.
        for (int x = 0; x < 16; x += 2) k.line(x, 2, x + noise(seed, x, 1) % 3 - 1, 5 + noise(seed, x, 2) % 6, x % 4 ? base : light);
    } else if (style == "fence") {
        for (int x : {1, 8}) k.fill_rect(x, 0, x + 2, 15, base);
        k.fill_rect(0, 3, 15, 4, light);
        k.fill_rect(0, 10, 15, 11, dark);
    } else if (style == "ladder") {
        k.fill_rect(2, 0, 3, 15, dark);
        k.fill_rect(12, 0, 13, 15, dark);
        for (int y = 1; y < 16; y += 5) k.fill_rect(4, y, 11, y + 1, light);
    } else if (style == "leaves") {
        for (int i = 0; i < 7; ++i)
            k.fill_ellipse(noise(seed, i, 3) % 16, noise(seed, i, 4) % 10, 3, 2, c.shade(family, 6 + noise(seed, i, 5) % 8));
    } else if (style == "water") {  // the two frames of the water animation move their crests apart
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) k.put(x, y, c.shade(family, 8 - y / 4 + (noise(seed, x, y) > 235 ? 5 : 0)));
        // An odd seed shifts the wave by about half a cycle, so its crests fall where an even
        // seed's troughs are; this is how the two animation frames differ.
        const double shift = (seed % 2) * 3.14159;
        for (int x = 0; x < 16; ++x) {
            // A factor of 0.785 gives one wave every 8 columns, and the crest row is 2 +
            // lround(1.5 sin), from 0 to 4; for example x = 2 with no shift gives sin 1,
            // lround(1.5) = 2, so the crest is on row 4.
            const int crest = 2 + int(std::lround(std::sin(x * 0.785 + shift) * 1.5));
            k.line(x, 0, x, crest - 1, c.shade("water", 13));
            k.put(x, crest, c.shade("white", 0));
        }
    } else if (style == "spikes") {
        k.fill_rect(0, 12, 15, 15, c.shade("stone", 4));
        for (int x = 0; x < 16; x += 4) {
            // Four spikes, 4 columns apart, rise from a stone base to row 1, where each is tipped
            // red.
            k.fill_triangle(x, 12, x + 2, 1, x + 3, 12, base);
            k.line(x + 2, 1, x + 2, 11, light);
            k.put(x + 2, 1, c.shade("red", 12));
        }
    } else if (style == "lava") {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) k.put(x, y, c.shade(family, 6 + (noise(seed, x / 2, y / 2) % 7) - y / 4));
        for (int i = 0; i < 3; ++i) k.fill_ellipse(noise(seed, i, 1) % 14 + 1, noise(seed, i, 2) % 10 + 3, 1, 1, c.shade("gold", 14));
    } else if (style == "fire") {
        k.fill_rect(0, 11, 15, 15, c.shade("stone", 3));
        for (int x = 1; x < 16; x += 5) {
            // Three flames, at x = 1, 6 and 11, with tips on rows 1 to 4 chosen by noise and a
            // gold core inside each.
            k.fill_triangle(x - 1, 11, x + 2, 1 + noise(seed, x, 0) % 4, x + 4, 11, c.shade(family, 10));
            k.fill_triangle(x + 1, 11, x + 2, 6, x + 3, 11, c.shade("gold", 14));
        }
    } else if (style == "exit-a" || style == "exit-b") {  // a golden plate lettered EXIT across the pair
        k.fill_rect(0, 0, 15, 15, base);
        k.line(0, 0, 15, 0, light);
        k.line(0, 15, 15, 15, dark);
        // The lit edge goes on the pair's outer side: column 0 for exit-a and column 15 for
        // exit-b, with "EX" from x 4 and "IT" from x 0, so the word runs across both tiles.
        k.line(style == "exit-a" ? 0 : 15, 0, style == "exit-a" ? 0 : 15, 15, light);
        k.text(ctx.small, style == "exit-a" ? 4 : 0, 2, style == "exit-a" ? "EX" : "IT", c.shade("green", 3));
    } else if (style.rfind("arrow-", 0) == 0 && style.size() > 8) {  // arrow-DIR-a / arrow-DIR-b
        const std::string dir = style.substr(6, style.size() - 8);
        return arrow_half(c, dir, style.back() == 'b' ? 1 : 0);
    } else {
        throw std::runtime_error("unknown tile style '" + style + "'");
    }
    return k;
}

}  // namespace mkdat
