// tile_special.cpp -- water, hazards, the exit, and the solid pieces that stand alone
#include "tools/mkdat/tiles.h"

#include <cmath>
#include <stdexcept>

namespace mkdat {

namespace {

constexpr double tau = 6.283185307179586;

// A speckled fill of one family around `level`.
void speckle(Canvas& k, const Colours& c, const std::string& f, int level, int seed, int y0 = 0, int y1 = 15) {
    for (int y = y0; y <= y1; ++y)
        for (int x = 0; x < 16; ++x) {
            const int n = noise(seed, x / 2, y / 2);
            k.put(x, y, c.shade(f, level + (n < 50 ? -2 : n > 210 ? 2 : 0)));
        }
}

// A bevelled panel: light top and left, dark bottom and right, outlined.
void panel(Canvas& k, const Colours& c, const std::string& f, int x0, int y0, int x1, int y1, int level) {
    k.fill_rect(x0, y0, x1, y1, c.shade(f, level));
    k.line(x0, y0, x1, y0, c.shade(f, level + 4));
    k.line(x0, y0, x0, y1, c.shade(f, level + 3));
    k.line(x0, y1, x1, y1, c.shade(f, level - 3));
    k.line(x1, y0, x1, y1, c.shade(f, level - 3));
}

// Water: two frames whose ripples and glints sit half a wave apart. Every pixel is water and the
// pattern repeats every 16 pixels both ways, so cells stacked into a deep pool join without a seam.
void water(Canvas& k, const Colours& c, int frame) {
    const double shift = frame * tau / 2;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const double v = std::sin((x + 2 * y) * tau / 16 + shift) + 0.6 * std::sin((3 * x - y) * tau / 16 - shift);
            k.put(x, y, c.shade("water", v > 1.2 ? 11 : v > 0.4 ? 8 : v < -1.1 ? 5 : 7));
        }
    for (int x = 0; x < 16; ++x)  // broken crests along the cell's top: the surface of a pool, ripples below
        if (std::sin(x * tau / 8 + shift) > 0.2) k.put(x, 0, c.shade("water", 12));
}

void spikes(Canvas& k, const Colours& c, const std::string& f, int base_y) {
    for (int x = 0; x < 16; x += 5) {  // three broad blades, lit on the left, with bloodied points
        k.fill_triangle(x, base_y, x + 2, 0, x + 2, base_y, c.shade(f, 13));
        k.fill_triangle(x + 3, base_y, x + 3, 0, x + 5, base_y, c.shade(f, 5));
        k.line(x + 2, 1, x + 2, base_y, c.shade(f, 15));
        k.put(x + 2, 0, c.shade("red", 10));
        k.put(x + 3, 1, c.shade("red", 7));
    }
}

void lava(Canvas& k, const Colours& c, int seed, bool bubbles) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const double v = std::sin(x * 0.7 + seed) + std::sin(y * 0.9 + x * 0.3 + seed * 2);
            k.put(x, y, c.shade("lava", 9 + int(std::lround(v * 2.5)) - y / 4));
        }
    for (int x = 0; x < 16; ++x) k.put(x, 0, c.shade("lava", 15));
    if (bubbles)
        for (int i = 0; i < 3; ++i) {
            const int bx = 2 + noise(seed, i, 1) % 12, by = 3 + noise(seed, i, 2) % 9;
            k.fill_ellipse(bx, by, 1, 1, c.shade("lava", 14));
            k.put(bx - 1, by - 1, c.entry("white"));
        }
}

// Objects of this file are drawn as named pieces; `part` picks a variant or a piece of a bigger picture.
void piece(Canvas& k, const Colours& c, const ArtContext& ctx, const std::string& name, const std::string& part, int seed) {
    const uint8_t ol = c.shade("earth", 0);
    if (name == "water") {
        water(k, c, part == "b");
        return;
    }
    if (name == "thorns") {  // brambles over earth: dark stems with pale thorns and red berries
        speckle(k, c, "earth", 6, seed, 9, 15);
        for (int i = 0; i < 5; ++i) {
            const int x0 = i * 4 - 2, x1 = x0 + 5 + noise(seed, i, 0) % 4, y1 = 1 + noise(seed, i, 1) % 4;
            k.thick_line(x0, 12, x1, y1, 2, c.shade("green", 3));
            for (int t = 1; t < 4; ++t) {  // thorns along the stem, pointing out and up
                const int tx = x0 + (x1 - x0) * t / 4, ty = 12 + (y1 - 12) * t / 4;
                k.put(tx - 1, ty - 1, c.shade("grey", 15));
                k.put(tx + 2, ty, c.shade("grey", 15));
            }
        }
        for (int i = 0; i < 3; ++i) k.put(2 + i * 5, 3 + i % 2 * 3, c.shade("red", 11));
    } else if (name == "stakes") {  // sharpened stakes rammed into the ground
        speckle(k, c, "earth", 6, seed, 11, 15);
        for (int x = 1; x < 16; x += 5) {
            k.fill_rect(x, 4, x + 2, 12, c.shade("wood", 8));
            k.line(x, 4, x, 12, c.shade("wood", 12));
            k.fill_triangle(x, 4, x + 1, 0, x + 2, 4, c.shade("skin", 12));
            k.put(x + 1, 0, c.shade("red", 8));  // blood on the points
        }
    } else if (name == "swamp") {  // poison: a bubbling green ooze
        for (int y = 2; y < 16; ++y)
            for (int x = 0; x < 16; ++x) k.put(x, y, c.shade("green", 9 + (noise(seed, x / 2, y / 2) % 3) - y / 5));
        for (int x = 0; x < 16; ++x) k.put(x, 2, c.shade("green", 15));
        for (int i = 0; i < 3; ++i) {
            const int bx = 2 + i * 5, by = 1 + i % 2 * 5;
            k.fill_ellipse(bx, by, 2, 1 + i % 2, c.shade("violet", 4));
            k.put(bx - 1, by - 1, c.entry("white"));
        }
    } else if (name == "lava") {
        lava(k, c, seed, part == "bubbles");
        return;
    } else if (name == "spikes") {  // steel spikes on a stone sill
        panel(k, c, "stone", 0, 11, 15, 15, 6);
        spikes(k, c, "grey", 11);
    } else if (name == "fire") {  // flames through an iron grate
        panel(k, c, "grey", 0, 11, 15, 15, 4);
        for (int x = 1; x < 16; x += 3) k.line(x, 12, x, 14, c.shade("lava", 12));
        for (int x = 0; x < 16; x += 5) {
            const int h = 1 + noise(seed, x, 0) % 3;
            k.fill_triangle(x - 1, 11, x + 2, h, x + 5, 11, c.shade("lava", 9));
            k.fill_triangle(x + 1, 11, x + 2, h + 4, x + 3, 11, c.shade("lava", 14));
        }
    } else if (name == "exit") {  // a gold-framed hatch lettered EXIT across the pair, glowing green
        k.fill_rect(0, 0, 15, 15, c.shade("green", 3));
        const bool a = part == "a";
        k.line(0, 0, 15, 0, c.shade("gold", 14));
        k.line(0, 1, 15, 1, c.shade("gold", 10));
        k.line(0, 14, 15, 14, c.shade("gold", 6));
        k.line(0, 15, 15, 15, c.shade("gold", 3));
        k.line(a ? 0 : 15, 0, a ? 0 : 15, 15, c.shade("gold", a ? 12 : 5));
        k.line(a ? 1 : 14, 1, a ? 1 : 14, 14, c.shade("gold", a ? 9 : 7));
        Canvas t(16, 16);
        t.text(ctx.small, a ? 4 : 0, 2, a ? "EX" : "IT", 1);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (t.get(x, y)) {
                    k.put(x, y, c.shade("green", 15));
                    if (!t.get(x + 1, y + 1)) k.put(x + 1, y + 1, c.shade("green", 7));  // a soft glow
                }
        return;
    } else if (name == "crate") {  // part: one, tl, tr, bl, br (a big crate of four tiles)
        panel(k, c, "wood", 0, 0, 15, 15, 8);
        if (part == "one") {
            k.frame_rect(2, 2, 13, 13, c.shade("wood", 5));
            k.line(3, 12, 12, 3, c.shade("wood", 11));
            k.line(3, 13, 13, 3, c.shade("wood", 5));
        } else {
            const bool l = part[1] == 'l', t = part[0] == 't';
            for (int y = 0; y < 16; y += 5) k.line(0, y, 15, y, c.shade("wood", 6));
            k.fill_rect(l ? 0 : 12, 0, l ? 3 : 15, 15, c.shade("wood", 11));
            k.fill_rect(0, t ? 0 : 12, 15, t ? 3 : 15, c.shade("wood", 11));
            k.put(l ? 1 : 14, t ? 1 : 14, c.shade("grey", 12));
        }
    } else if (name == "barrel") {
        for (int x = 1; x < 15; ++x) {
            const int s = 5 + int(std::lround(5 * std::sin((x - 1) * 3.14159 / 13)));
            k.line(x, part == "top" ? 1 : 0, x, 15, c.shade("wood", s));
        }
        for (int y : {3, 12}) k.line(1, y, 14, y, c.shade("grey", 7));
        if (part == "top") k.fill_ellipse(7, 1, 6, 1, c.shade("wood", 12));
    } else if (name == "planks") {  // a wall of boards; part t* with a capping board
        for (int x = 0; x < 16; ++x) k.line(x, 0, x, 15, c.shade("wood", 7 + (x % 4 == 0 ? -2 : x % 4 == 1 ? 2 : 0)));
        if (part[0] == 't') panel(k, c, "wood", 0, 0, 15, 3, 9);
        if (part.back() == 'l') k.line(0, 0, 0, 15, ol);
        if (part.back() == 'r') k.line(15, 0, 15, 15, ol);
        k.put(2, 6, c.shade("grey", 11));
        k.put(10, 6, c.shade("grey", 11));
    } else if (name == "logs") {  // cut log ends stacked
        speckle(k, c, "wood", 4, seed);
        for (int i = 0; i < 4; ++i) {
            const int cx = 4 + (i % 2) * 8, cy = 4 + (i / 2) * 8;
            k.fill_ellipse(cx, cy, 3, 3, c.shade("gold", 9));
            k.fill_ellipse(cx, cy, 1, 1, c.shade("wood", 8));
        }
    } else if (name == "ironbox") {
        panel(k, c, "wood", 0, 0, 15, 15, 7);
        for (int y : {2, 12}) k.fill_rect(0, y, 15, y + 1, c.shade("grey", 8));
        for (int x : {2, 13}) k.put(x, 2, c.shade("grey", 14));
    } else if (name == "stump") {  // a tree stump in the grass, cut rings on top
        speckle(k, c, "wood", 6, seed);
        k.fill_ellipse(7, 2, 7, 2, c.shade("gold", 10));
        k.fill_ellipse(7, 2, 3, 1, c.shade("gold", 7));
        for (int x = 2; x < 15; x += 4) k.line(x, 5, x, 15, c.shade("wood", 3));
    } else if (name == "boulder") {
        k.fill_ellipse(7, 8, 7, 7, c.shade("stone", 8));
        k.fill_ellipse(5, 6, 4, 3, c.shade("stone", 11));
        k.fill_ellipse(4, 5, 1, 1, c.shade("stone", 14));
        k.fill_rect(0, 13, 15, 15, c.shade("stone", 5));
        k.fill_rect(0, 0, 15, 1, 0);
    } else if (name == "hay") {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) k.put(x, y, c.shade("gold", 9 + (noise(seed, x, y / 3) % 3) - (x + y) % 5 / 3));
        for (int y : {4, 11}) k.line(0, y, 15, y, c.shade("wood", 4));
    } else if (name == "merlon") {  // battlements: part l m r (a raised tooth) or gap (the space between)
        speckle(k, c, "stone", 9, seed);
        k.line(0, 8, 15, 8, c.shade("stone", 5));
        if (part == "gap") {
            k.fill_rect(0, 0, 15, 7, 0);
            k.line(0, 8, 15, 8, c.shade("stone", 13));
        } else {
            const int x0 = part == "l" ? 0 : 2, x1 = part == "r" ? 15 : 13;
            k.fill_rect(0, 0, x0 - 1, 7, 0);
            k.fill_rect(x1 + 1, 0, 15, 7, 0);
            k.line(x0, 0, x1, 0, c.shade("stone", 13));
            k.line(x0, 0, x0, 7, c.shade("stone", 12));
            k.line(x1, 0, x1, 7, c.shade("stone", 6));
        }
    } else if (name == "window") {  // an arched window, part top or bottom
        speckle(k, c, "stone", 9, seed);
        if (part == "top") {
            k.fill_ellipse(7, 10, 4, 6, c.shade("blue", 2));
            k.fill_rect(3, 10, 12, 15, c.shade("blue", 2));
            k.line(7, 5, 7, 15, c.shade("grey", 6));
        } else {
            k.fill_rect(3, 0, 12, 10, c.shade("blue", 2));
            k.line(7, 0, 7, 10, c.shade("grey", 6));
            k.line(3, 5, 12, 5, c.shade("grey", 6));
            panel(k, c, "stone", 1, 11, 14, 13, 11);
        }
    } else if (name == "door") {  // a wooden door in stone, part top or bottom
        speckle(k, c, "stone", 9, seed);
        const bool top = part == "top";
        if (top) k.fill_ellipse(7, 15, 6, 12, c.shade("wood", 6));
        k.fill_rect(2, top ? 8 : 0, 13, 15, c.shade("wood", 6));
        for (int x = 4; x < 13; x += 3) k.line(x, top ? 4 : 0, x, 15, c.shade("wood", 4));
        if (!top) {
            k.fill_rect(10, 5, 11, 6, c.shade("gold", 12));
            k.line(2, 10, 13, 10, c.shade("grey", 6));
        } else {
            k.line(2, 10, 13, 10, c.shade("grey", 6));
        }
    } else if (name == "pillar") {  // part top, mid, base
        k.fill_rect(3, 0, 12, 15, c.shade("stone", 10));
        k.line(3, 0, 3, 15, c.shade("stone", 13));
        for (int x = 5; x < 12; x += 3) k.line(x, 0, x, 15, c.shade("stone", 7));
        k.line(12, 0, 12, 15, c.shade("stone", 5));
        if (part == "top") panel(k, c, "stone", 0, 0, 15, 4, 11);
        if (part == "base") panel(k, c, "stone", 0, 11, 15, 15, 9);
    } else if (name == "banner") {  // a hanging banner on a stone wall, part top or bottom
        speckle(k, c, "stone", 8, seed);
        k.fill_rect(3, 0, 12, 15, c.shade("red", 7));
        k.line(3, 0, 3, 15, c.shade("red", 10));
        if (part == "top") {
            k.fill_rect(1, 0, 14, 1, c.shade("wood", 5));
            k.fill_ellipse(7, 9, 2, 2, c.shade("gold", 12));
        } else {
            k.fill_triangle(3, 11, 7, 15, 3, 15, c.shade("stone", 8));
            k.fill_triangle(12, 11, 8, 15, 12, 15, c.shade("stone", 8));
            k.line(4, 3, 11, 3, c.shade("gold", 11));
        }
    } else if (name == "shield") {
        speckle(k, c, "stone", 9, seed);
        k.fill_rect(3, 2, 12, 8, c.shade("blue", 8));
        k.fill_triangle(3, 8, 12, 8, 7, 14, c.shade("blue", 8));
        k.line(7, 2, 7, 12, c.shade("gold", 13));
        k.line(3, 5, 12, 5, c.shade("gold", 13));
    } else if (name == "torch") {  // a torch in an iron holder on the wall
        speckle(k, c, "stone", 8, seed);
        k.fill_rect(6, 7, 9, 13, c.shade("wood", 6));
        k.fill_rect(5, 9, 10, 10, c.shade("grey", 6));
        k.fill_ellipse(7, 4, 2, 3, c.shade("lava", 11));
        k.fill_ellipse(7, 5, 1, 1, c.shade("lava", 15));
    } else if (name == "seabed") {  // part plain, shells, weed, rock, coral, chest
        speckle(k, c, "gold", 8, seed);
        if (part == "shells") {
            k.fill_ellipse(4, 8, 2, 1, c.shade("red", 13));
            k.fill_ellipse(11, 12, 2, 1, c.shade("skin", 13));
        } else if (part == "weed") {
            for (int x = 3; x < 14; x += 5)
                for (int y = 0; y < 12; ++y) k.put(x + (y / 3) % 2, y, c.shade("green", 8 + y % 3));
        } else if (part == "rock") {
            k.fill_ellipse(7, 8, 6, 5, c.shade("stone", 6));
            k.fill_ellipse(6, 6, 3, 2, c.shade("stone", 9));
        } else if (part == "coral") {
            for (int b = 0; b < 3; ++b) k.thick_line(7, 15, 2 + b * 5, 2 + b % 2 * 3, 2, c.shade("red", 11));
        } else if (part == "chest") {
            panel(k, c, "wood", 2, 5, 13, 14, 7);
            k.line(2, 8, 13, 8, c.shade("gold", 12));
            k.put(7, 10, c.shade("gold", 14));
        }
        return;
    } else if (name == "basalt") {  // dark rock with glowing seams beside the lava
        speckle(k, c, "stone", 3, seed);
        k.line(part == "a" ? 2 : 0, 15, part == "a" ? 12 : 15, 3, c.shade("lava", 11));
        k.line(5, 0, 9, 6, c.shade("lava", 8));
    } else if (name == "crystal") {  // part: a colour family; crystals growing from rock
        speckle(k, c, "purple", 3, seed);
        for (int i = 0; i < 3; ++i) {
            const int x = 2 + i * 5, h = 5 + noise(seed, i, 1) % 7;
            k.fill_triangle(x, 15, x + 2, 15 - h - 4, x + 4, 15, c.shade(part, 9));
            k.line(x + 2, 15 - h - 4, x + 2, 15, c.shade(part, 14));
        }
    } else if (name == "ceiling") {  // rock with stalactites hanging from it
        speckle(k, c, "stone", 6, seed, 0, 6);
        for (int x = 1; x < 16; x += 4 + seed % 2) k.fill_triangle(x - 1, 6, x + 1, 6 + 3 + noise(seed, x, 0) % 7, x + 2, 6, c.shade("stone", 7));
    } else if (name == "ore") {  // part: gold or gem, lumps in cave rock
        speckle(k, c, "stone", 6, seed);
        const std::string f = part == "gem" ? "red" : "gold";
        for (int i = 0; i < 4; ++i) {
            const int x = 2 + noise(seed, i, 5) % 11, y = 2 + noise(seed, i, 6) % 11;
            k.fill_rect(x, y, x + 1, y + 1, c.shade(f, 10));
            k.put(x, y, c.shade(f, 15));
        }
    } else if (name == "skullrock") {  // an old skull set in the rock
        speckle(k, c, "stone", 6, seed);
        k.fill_ellipse(7, 6, 5, 4, c.shade("grey", 14));
        k.fill_rect(4, 9, 10, 12, c.shade("grey", 14));
        k.fill_rect(4, 6, 6, 8, c.shade("grey", 1));
        k.fill_rect(8, 6, 10, 8, c.shade("grey", 1));
        k.put(7, 9, c.shade("grey", 3));
        for (int x = 5; x <= 9; x += 2) k.line(x, 11, x, 12, c.shade("grey", 6));
    } else if (name == "ice") {  // part: cube, icicles, snow
        if (part == "snow") {
            speckle(k, c, "grey", 14, seed);
        } else {
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) k.put(x, y, c.shade("water", 11 + ((x + y) % 7 == 0 ? 3 : 0)));
            k.line(1, 1, 5, 1, c.entry("white"));
            k.line(1, 1, 1, 5, c.entry("white"));
            if (part == "icicles") {  // the block's lower rows are icicles over open air
                k.fill_rect(0, 11, 15, 15, 0);
                for (int x = 1; x < 16; x += 3) k.fill_triangle(x - 1, 11, x + 1, 11, x, 15, c.shade("water", 13));
            }
        }
    } else {
        throw std::runtime_error("unknown tile piece '" + name + "'");
    }
    inner_outline(k, ol);
}

}  // namespace

Canvas draw_special(const Colours& c, const ArtContext& ctx, const std::string& name, const std::string& part, int seed) {
    Canvas k(16, 16);
    piece(k, c, ctx, name, part, seed);
    return k;
}

}  // namespace mkdat
