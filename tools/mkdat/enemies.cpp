// enemies.cpp -- the walking enemies: beetle, slime, snail, spider, golem, snake, boar, dragon, crab
#include "tools/mkdat/art.h"
#include "tools/mkdat/creature.h"

#include <cmath>
#include <stdexcept>

namespace mkdat {

bool draw_flyer(Canvas& k, const Colours& c, const std::string& kind, int phase, int frames);  // flyers.cpp

namespace {

void beetle(Canvas& k, const Colours& c, int p, int n) {  // 16 x 16, feet on row 13
    const double a = cycle(p, n);
    for (int i = 0; i < 3; ++i) {
        const int hx = 4 + i * 4, d = int(std::lround(1.5 * std::sin(a + i * 2.1)));
        k.line(hx, 10, hx + d - 1, 13, c.shade("grey", 3));
    }
    ball(k, c, "water", 7, 8, 6.5, 4.5, 8);
    k.line(7, 4, 7, 11, c.shade("water", 3));  // the join of the wing cases
    k.put(4, 6, c.shade("water", 15));
    ball(k, c, "grey", 12.5, 9, 3, 3, 5);
    k.line(13, 6, 15, 2 + int(std::lround(std::sin(a))), c.shade("grey", 5));
    k.line(12, 6, 13, 3, c.shade("grey", 5));
    k.line(15, 10, 15, 12, c.shade("grey", 7));  // mandibles
    k.put(14, 8, c.entry("white"));
}

void slime(Canvas& k, const Colours& c, int p, int n) {  // 30 x 30, resting on row 29
    const double s = swing(p, n);
    const double rx = 10 + 4 * s, ry = 12 - 4 * s, cy = 29.5 - ry;
    ball(k, c, "purple", 15, cy, rx, ry, 9);
    ball(k, c, "purple", 15 + rx * 0.9, cy - ry / 3, rx * 0.7, ry * 0.75, 10);  // leaning into its hop
    k.fill_rect(int(15 - rx + 2), 28, int(15 + rx - 2), 29, c.shade("purple", 5));
    k.fill_ellipse(int(15 - rx / 2), int(cy - ry / 2), 1, 1, c.shade("purple", 15));  // a wet glint
    eye(k, c, int(15 + rx / 4), int(cy - ry / 3), false, 3);
    eye(k, c, int(15 + rx / 2 + 1), int(cy - ry / 3), false, 3);
    k.line(int(15 + rx / 4), int(cy + 2), int(15 + rx / 2 + 3), int(cy + 2), c.shade("purple", 2));
}

void snail(Canvas& k, const Colours& c, int p) {  // 44 x 26, facing left, foot on row 25
    const int stretch = p > 0 ? 1 : 0;  // 0: drawn in; 1: eyes out
    k.fill_rect(4 - stretch * 2, 20, 34, 25, c.shade("skin", 10));
    k.fill_triangle(34, 20, 34, 25, 39, 25, c.shade("skin", 10));  // the foot tapering behind
    k.line(4 - stretch * 2, 25, 39, 25, c.shade("skin", 6));
    ball(k, c, "skin", 8 - stretch * 2, 17, 6, 6, 10);  // the head
    for (int e = 0; e < 2; ++e) {
        const int bx = 6 + e * 4 - stretch * 2, tx = 3 + e * 5 - stretch * 3, ty = stretch ? 3 + e : 10 + e;
        k.thick_line(bx, 14, tx, ty, 2, c.shade("skin", 8));
        k.fill_rect(tx - 1, ty - 1, tx + 1, ty + 1, c.shade("grey", 2));
    }
    ball(k, c, "gold", 25, 13, 10, 9.5, 8);
    for (int r = 8; r >= 2; r -= 3) k.fill_ellipse(25 + (8 - r) / 3, 13 + (8 - r) / 3, r, r, 0);  // cut the spiral
    for (int r = 8; r >= 2; r -= 3) {
        k.fill_ellipse(25 + (8 - r) / 3, 13 + (8 - r) / 3, r, r, c.shade("earth", 5));
        k.fill_ellipse(25 + (8 - r) / 3, 13 + (8 - r) / 3, r - 1, r - 1, c.shade("gold", 6 + (8 - r)));
    }
}

void spider(Canvas& k, const Colours& c, int p, int n) {  // 30 x 30, feet on row 29
    const double s = swing(p, n) * 2 - 1;
    const uint8_t leg = c.shade("grey", 3);
    for (int i = 0; i < 4; ++i) {
        const int d = int(std::lround(s * (i % 2 ? 2 : -2)));
        jointed(k, 13, 17, 1 + i * 4 + d, 29, -2, 1, leg);           // back legs
        jointed(k, 17, 17, 15 + i * 4 - d, 29, 2, 1, c.shade("grey", 5));  // front legs
    }
    for (int i = 0; i < 4; ++i) {  // the knees stand high
        const int kx = 4 + i * 7;
        k.put(kx, 9 + i % 2, c.shade("grey", 7));
    }
    ball(k, c, "grey", 10, 16, 7, 6, 4);
    k.fill_triangle(8, 12, 12, 12, 10, 15, c.shade("red", 9));  // the red mark on its back
    k.fill_triangle(8, 18, 12, 18, 10, 15, c.shade("red", 9));
    jointed(k, 22, 15, 29, 6, 2, 1, c.shade("grey", 5));  // the front pair raised to strike
    jointed(k, 21, 14, 26, 3, 2, 1, c.shade("grey", 4));
    ball(k, c, "grey", 21, 16, 6, 5.5, 5);
    for (int e = 0; e < 3; ++e) k.put(22 + e, 15 + (e % 2), c.shade("red", 13));
    k.line(25, 20, 26, 22, c.shade("grey", 11));  // fangs
}

void golem(Canvas& k, const Colours& c, int p, int n) {  // 30 x 30, feet on row 28
    const double a = cycle(p, n), s = std::sin(a);
    const int step = int(std::lround(2 * s));
    for (int l = 0; l < 2; ++l) k.fill_rect(9 + l * 8 + (l ? -step : step), 22, 13 + l * 8 + (l ? -step : step), 28, c.shade("stone", 5 + l * 2));
    ball(k, c, "stone", 15, 15, 9, 8, 8);
    for (int i = 0; i < 4; ++i) k.put(10 + i * 3, 12 + (i * 7) % 5, c.shade("stone", 3));  // chips and cracks
    k.line(12, 17, 16, 20, c.shade("stone", 4));
    ball(k, c, "stone", 18, 5, 5, 4, 9);
    k.fill_rect(19, 4, 20, 5, c.shade("lava", 14));
    k.fill_rect(22, 4, 23, 5, c.shade("lava", 14));
    ball(k, c, "stone", 5, 16 + step, 3, 3.5, 6);   // fists, the leading one raised
    ball(k, c, "stone", 25, 12 - step, 4.5, 5, 9);
}

void snake(Canvas& k, const Colours& c, int p, int n, bool alert) {  // 53 x 25, belly on row 24
    const double ph = alert ? 0 : swing(p, n) * 3.14159;
    for (int x = 2; x < 42; ++x) {
        const double y = 19 - 3 * std::sin(x * 0.28 - ph) * std::min(1.0, x / 12.0);
        const int t = x < 8 ? 1 + x / 3 : 4;
        for (int d = -t; d <= t; ++d) {
            const int yy = int(std::lround(y)) + d;
            const bool belly = d > t / 2;
            const bool band = (x / 4) % 3 == 0;
            k.put(x, yy, belly ? c.shade("gold", 12) : c.shade("red", d < 0 ? 11 : band ? 5 : 8));
        }
    }
    const int hy = alert ? 7 : 13, hx = 45;
    k.thick_line(38, 17, hx - 3, hy + 2, 6, c.shade("red", 8));
    ball(k, c, "red", hx, hy, 6, 4.5, 9);
    eye(k, c, hx + 1, hy - 3, false, 2);
    k.line(hx + 6, hy + 2, hx + 7, hy + 2, c.shade("lava", 14));  // the tongue
    k.put(hx + 7, hy + (p % 2 ? 1 : 3), c.shade("lava", 14));
}

void boar(Canvas& k, const Colours& c, int p, int n) {  // 40 x 30, hooves on row 28
    const double a = cycle(p, n);
    const uint8_t far = c.shade("earth", 3), near = c.shade("earth", 5);
    const int legs[4] = {14, 18, 26, 30};
    for (int i = 0; i < 4; ++i) {
        const double ph = a + (i % 2 ? 3.14159 : 0) + (i > 1 ? 0.8 : 0);
        const int dx = int(std::lround(3 * std::sin(ph))), lift = std::max(0, int(std::lround(2 * std::cos(ph))));
        k.thick_line(legs[i], 20, legs[i] + dx, 28 - lift, 3, i % 2 ? near : far);
        k.fill_rect(legs[i] + dx - 1, 27 - lift, legs[i] + dx + 1, 28 - lift, c.shade("grey", 2));
    }
    ball(k, c, "earth", 18, 17, 6, 6, 7);   // a lean rump behind
    ball(k, c, "earth", 24, 14, 9, 8.5, 8);  // the heavy shoulders
    for (int x = 20; x < 33; x += 2) k.line(x, 7 + (x % 4) / 2, x - 1, 4 + (x % 6) / 2, c.shade("earth", 2));  // bristles
    ball(k, c, "earth", 33, 14, 8, 7.5, 8);
    ball(k, c, "skin", 37, 17, 2.5, 2.5, 6);  // the snout
    k.put(38, 16, c.shade("grey", 2));
    k.line(34, 20, 36, 16, c.entry("white"));  // a tusk
    k.fill_triangle(28, 9, 31, 3, 32, 10, c.shade("earth", 4));  // an ear
    k.put(34, 11, c.shade("red", 12));
}

void dragon(Canvas& k, const Colours& c, int p, int n) {  // 65 x 40, feet on row 38
    const double a = cycle(p, n), s = std::sin(a);
    for (int x = 2; x < 20; ++x) {  // the tail, thinning towards its tip
        const int y = 30 - (x - 2) / 3 + int(std::lround(s * (20 - x) / 8.0)), t = 1 + x / 6;
        k.fill_rect(x, y - t, x, y + t, c.shade("red", 7 - (x < 10 ? 1 : 0)));
    }
    k.fill_triangle(1, 27, 5, 24, 5, 31, c.shade("gold", 10));
    for (int l = 0; l < 2; ++l) {
        const int dx = int(std::lround((l ? -3 : 3) * s)), hx = 22 + l * 14;
        k.thick_line(hx, 28, hx + dx, 35, 5, c.shade("red", l ? 7 : 4));
        k.fill_rect(hx + dx - 2, 35, hx + dx + 4, 38, c.shade("red", l ? 6 : 3));
        for (int cl = 0; cl < 3; ++cl) k.put(hx + dx + 2 + cl, 38, c.entry("white"));
    }
    ball(k, c, "red", 29, 24, 15, 10, 8);
    ball(k, c, "gold", 31, 29, 10, 4, 10);  // belly
    for (int x = 18; x < 40; x += 4) k.fill_triangle(x, 15 - (x % 8) / 4, x + 2, 9 - (x % 8) / 4, x + 4, 15, c.shade("gold", 12));
    k.fill_triangle(22, 14, 30, 1 + int(std::lround(2 * s)), 34, 15, c.shade("red", 5));  // a folded wing
    k.thick_line(40, 20, 50, 11, 6, c.shade("red", 8));
    ball(k, c, "red", 53, 10, 8, 6, 9);
    k.fill_rect(55, 13, 63, 16, c.shade("red", 7));  // the jaw
    k.line(55, 13, 63, 13, c.shade("red", 3));
    for (int t = 57; t < 63; t += 2) k.put(t, 14, c.entry("white"));
    k.fill_triangle(47, 6, 44, 0, 50, 5, c.shade("gold", 12));  // horns
    k.fill_triangle(51, 4, 50, 0, 54, 4, c.shade("gold", 12));
    eye(k, c, 55, 7, false, 3);
    k.put(62, 11, c.shade("red", 2));
    if (p % 2) k.fill_triangle(64, 12, 64, 16, 61, 14, c.shade("lava", 13));  // a puff of fire
}

void crab(Canvas& k, const Colours& c, int p, int n) {  // 28 x 23, feet on row 21
    const double a = cycle(p, n), s = std::sin(a);
    for (int i = 0; i < 3; ++i) {
        const int d = int(std::lround(s * (i % 2 ? 1 : -1)));
        jointed(k, 9 - i, 15, 3 - i + d, 21, -1, 1, c.shade("lava", 5));
        jointed(k, 19 + i, 15, 25 + i - d, 21, 1, 1, c.shade("lava", 5));
    }
    ball(k, c, "lava", 14, 13, 9.5, 5.5, 8);
    for (int e = 0; e < 2; ++e) {
        const int ex = 11 + e * 6;
        k.line(ex, 9, ex, 5, c.shade("lava", 6));
        eye(k, c, ex - (e ? 0 : 1), 3, false, 2);
    }
    const int open = p % 3;  // the claws snap
    for (int side = 0; side < 2; ++side) {
        const int cx = side ? 24 : 3, cy = 8 - (side ? open : 2 - open) / 2, r = side ? 4 : 2;  // the leading claw the great one
        k.thick_line(side ? 21 : 7, 12, cx, cy + 3, 2, c.shade("lava", 6));
        ball(k, c, "lava", cx, cy, r, r, 9);
        k.line(cx - 1, cy - 1 - open, cx + r - 1, cy - 1 - open, 0);
    }
}

// Lifts a picture by one row: its outline went under the feet, and the outline is to be the sole.
void raise(Canvas& k) {
    for (int y = 0; y < k.h(); ++y)
        for (int x = 0; x < k.w(); ++x) k.put(x, y, k.get(x, y + 1));
}

}  // namespace

void draw_creature(Canvas& k, const Colours& c, const std::string& kind, int p, int n) {
    uint8_t outline = c.shade("grey", 1);
    if (kind == "beetle") beetle(k, c, p, n);
    else if (kind == "slime") slime(k, c, p, n), outline = c.shade("purple", 0);
    else if (kind == "snail") snail(k, c, p), outline = c.shade("earth", 1);
    else if (kind == "spider") spider(k, c, p, n);
    else if (kind == "golem") golem(k, c, p, n), outline = c.shade("stone", 0);
    else if (kind == "snake" || kind == "snake-alert") snake(k, c, p, n, kind == "snake-alert"), outline = c.shade("red", 0);
    else if (kind == "boar") boar(k, c, p, n), outline = c.shade("earth", 0);
    else if (kind == "dragon") dragon(k, c, p, n), outline = c.shade("red", 0);
    else if (kind == "crab") crab(k, c, p, n), outline = c.shade("red", 0);
    else if (!draw_flyer(k, c, kind, p, n)) throw std::runtime_error("unknown creature '" + kind + "'");
    k.outline(outline);
    if (kind == "beetle" || kind == "golem" || kind == "boar" || kind == "dragon" || kind == "crab") raise(k);
    // The bodies are drawn facing right, lit from the upper left; stored, an enemy faces left, so that
    // the club, which meets an enemy drawn as stored with a hero facing right, strikes it face to face.
    if (kind != "snail") k.mirror();
}

Canvas draw_enemy(const Colours& c, int w, int h, const std::string& kind, int phase, int frames) {
    if (w < 8 || h < 8 || w > 200 || h > 200) throw std::runtime_error("implausible enemy size");
    Canvas k(w, h);
    draw_creature(k, c, kind, phase, frames);
    return k;
}

}  // namespace mkdat
