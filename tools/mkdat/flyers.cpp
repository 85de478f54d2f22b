// flyers.cpp -- the floating and flying enemies: bird, fire wisp, bat, wasp, ghost
#include "tools/mkdat/creature.h"

#include <cmath>

namespace mkdat {

namespace {

void bird(Canvas& k, const Colours& c, int p, int n) {  // 30 x 30: a hawk beating its wings
    const double s = swing(p, n);
    k.fill_triangle(2, 14, 8, 15, 2, 20, c.shade("earth", 5));  // tail
    ball(k, c, "earth", 14, 17, 9, 5, 8);
    ball(k, c, "skin", 16, 19, 5, 2.5, 12);  // pale breast
    ball(k, c, "earth", 23, 12, 4.5, 4, 9);
    k.fill_triangle(26, 11, 29, 13, 26, 14, c.shade("gold", 12));  // beak
    eye(k, c, 23, 10, false, 2);
    const int tip = int(std::lround(2 + s * 24));  // wing tip: high on frame 0, low on the last
    k.fill_triangle(9, 15, 19, 15, 6 + int(s * 4), tip, c.shade("earth", 6));
    k.line(9, 15, 6 + int(s * 4), tip, c.shade("earth", 11));
    k.line(12, 24, 11, 27, c.shade("gold", 9));  // legs tucked under
    k.line(16, 24, 16, 27, c.shade("gold", 9));
}

void wisp(Canvas& k, const Colours& c, int p, int n) {  // 16 x 20: a living flame
    const double a = cycle(p, n);
    const int sway = int(std::lround(2 * std::sin(a)));
    k.fill_triangle(3, 12, 13, 12, 8 + sway, 0, c.shade("lava", 8));
    k.fill_triangle(4, 11, 9, 11, 4 - sway, 3, c.shade("lava", 7));
    ball(k, c, "lava", 8, 13, 6, 6, 9);
    k.fill_triangle(6, 12, 10, 12, 8 + sway / 2, 5, c.shade("lava", 13));
    ball(k, c, "gold", 8, 15, 3, 3, 13);
    k.put(9, 12, c.shade("grey", 1));
    k.put(11, 12, c.shade("grey", 1));
    k.line(8, 17, 11, 17, c.shade("lava", 3));
}

void bat(Canvas& k, const Colours& c, int p, int n) {  // 43 x 37: wings up on frame 0, down on the last
    const double s = swing(p, n);
    const int tip = int(std::lround(3 + s * 28)), mid = int(std::lround(10 + s * 14));
    for (int side = 0; side < 2; ++side) {
        const int sx = side ? 42 : 0, m = side ? 31 : 11;
        k.fill_triangle(21, 14, sx, tip, m, mid + 6, c.shade("purple", 5));
        k.fill_triangle(21, 22, sx, tip, m, mid + 6, c.shade("purple", 4));
        k.line(21, 15, sx, tip, c.shade("purple", 8));  // the wing's bone
        k.line(m, mid + 6, sx + (side ? -4 : 4), tip + 6, c.shade("purple", 7));
    }
    ball(k, c, "purple", 21, 19, 5.5, 7, 8);
    k.fill_triangle(17, 13, 18, 6, 20, 13, c.shade("purple", 7));  // ears
    k.fill_triangle(22, 13, 24, 6, 25, 13, c.shade("purple", 7));
    k.put(19, 16, c.shade("red", 13));
    k.put(23, 16, c.shade("red", 13));
    k.put(20, 21, c.entry("white"));  // fangs
    k.put(22, 21, c.entry("white"));
}

void wasp(Canvas& k, const Colours& c, int p, int n) {  // 43 x 20: striped, a sting behind
    const double s = swing(p, n);
    k.fill_triangle(1, 12, 6, 10, 6, 14, c.shade("grey", 3));
    ball(k, c, "gold", 14, 12, 10, 5.5, 10);
    for (int x = 8; x < 22; x += 5) k.fill_rect(x, 7, x + 1, 17, c.shade("grey", 2));
    ball(k, c, "earth", 27, 11, 4, 3.5, 5);
    ball(k, c, "gold", 34, 10, 4.5, 4, 10);
    k.fill_rect(35, 8, 37, 10, c.shade("red", 9));
    k.put(37, 8, c.entry("white"));
    k.line(37, 6, 41, 2, c.shade("grey", 3));  // feelers
    for (int l = 0; l < 3; ++l) k.line(24 + l * 3, 14, 22 + l * 3, 18, c.shade("grey", 3));
    const int top = int(std::lround(s * 6));  // wings: raised on frame 0
    k.fill_ellipse(24, 4 + top / 2, 8, 3 + (top ? 0 : 1), c.shade("water", 14));
    k.fill_ellipse(18, 5 + top / 2, 6, 2, c.shade("water", 12));
}

void ghost(Canvas& k, const Colours& c, int p, int n, bool boo) {  // 30 x 30, floating over row 21
    const double a = cycle(p, n);
    const int bob = boo ? -1 : int(std::lround(std::sin(a) * 1.5));
    ball(k, c, "grey", 15, 9 + bob, 9.5, 8.5, 11);
    k.fill_rect(6, 9 + bob, 24, 17 + bob, c.shade("grey", 12));
    for (int x = 6; x <= 24; ++x) {  // a wavy hem
        const int hem = 18 + bob + int(std::lround(1.5 * std::sin(x * 0.9 + a)));
        k.line(x, 17 + bob, x, hem, c.shade("grey", x < 15 ? 12 : 10));
    }
    k.line(24, 8 + bob, 24, 17 + bob, c.shade("grey", 9));
    k.fill_ellipse(14, 8 + bob, 1, 2, c.shade("grey", 1));
    k.fill_ellipse(19, 8 + bob, 1, 2, c.shade("grey", 1));
    if (boo) {
        k.fill_ellipse(17, 13 + bob, 2, 2, c.shade("grey", 1));
        k.thick_line(6, 11, 1, 5, 2, c.shade("grey", 12));  // arms thrown up
        k.thick_line(24, 11, 28, 5, 2, c.shade("grey", 12));
    } else {
        k.line(15, 13 + bob, 18, 13 + bob, c.shade("grey", 3));
    }
}

}  // namespace

bool draw_flyer(Canvas& k, const Colours& c, const std::string& kind, int p, int n) {
    if (kind == "bird") bird(k, c, p, n);
    else if (kind == "wisp") wisp(k, c, p, n);
    else if (kind == "bat") bat(k, c, p, n);
    else if (kind == "wasp") wasp(k, c, p, n);
    else if (kind == "ghost" || kind == "ghost-boo") ghost(k, c, p, n, kind == "ghost-boo");
    else return false;
    return true;
}

}  // namespace mkdat
