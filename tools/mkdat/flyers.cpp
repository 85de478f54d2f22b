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
    ball(k, c, "earth", 23, 12, 5, 4.5, 9);
    k.fill_triangle(26, 11, 29, 13, 26, 14, c.shade("gold", 12));  // beak
    eye(k, c, 23, 10, false, 2);
    const int tip = int(std::lround(2 + s * 24));  // wing tip: high on frame 0, low on the last
    k.fill_triangle(12, 15, 22, 15, 10 + int(s * 4), tip, c.shade("earth", 6));
    k.line(12, 15, 10 + int(s * 4), tip, c.shade("earth", 11));
    k.line(12, 24, 11, 27, c.shade("gold", 9));  // legs tucked under
    k.line(16, 24, 16, 27, c.shade("gold", 9));
}

void wisp(Canvas& k, const Colours& c, int p, int n) {  // 16 x 20: a living flame
    const double a = cycle(p, n);
    const int sway = int(std::lround(2 * std::sin(a)));
    k.fill_triangle(6, 11, 12, 8, 5 + sway, 0, c.shade("lava", 8));  // flames streaming back
    k.fill_triangle(4, 15, 8, 10, 1, 7 - sway, c.shade("lava", 7));
    ball(k, c, "lava", 10, 13, 6.5, 6.5, 9);
    k.fill_triangle(7, 12, 11, 12, 6 + sway / 2, 4, c.shade("lava", 13));
    ball(k, c, "gold", 10, 15, 3, 3, 13);
    k.put(11, 12, c.shade("grey", 1));
    k.put(13, 12, c.shade("grey", 1));
    k.line(10, 17, 13, 17, c.shade("lava", 3));
}

void bat(Canvas& k, const Colours& c, int p, int n) {  // 43 x 37: wings up on frame 0, down on the last
    const double s = swing(p, n);
    const int tip = int(std::lround(3 + s * 28)), mid = int(std::lround(10 + s * 14));
    for (int side = 0; side < 2; ++side) {
        const int sx = side ? 42 : 9, m = side ? 33 : 16;  // the far wing foreshortened
        k.fill_triangle(23, 14, sx, tip, m, mid + 6, c.shade("purple", 5));
        k.fill_triangle(23, 22, sx, tip, m, mid + 6, c.shade("purple", 4));
        k.line(23, 15, sx, tip, c.shade("purple", 8));  // the wing's bone
        k.line(m, mid + 6, sx + (side ? -4 : 4), tip + 6, c.shade("purple", 7));
    }
    ball(k, c, "purple", 26, 19, 5.5, 7, 8);
    ball(k, c, "purple", 28, 15, 4.5, 4, 9);  // the head turned its way
    k.fill_triangle(23, 13, 25, 6, 27, 12, c.shade("purple", 7));  // ears
    k.fill_triangle(28, 12, 31, 6, 31, 13, c.shade("purple", 7));
    k.put(26, 15, c.shade("red", 13));
    k.put(29, 15, c.shade("red", 13));
    k.put(27, 18, c.entry("white"));  // fangs
    k.put(29, 18, c.entry("white"));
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

void ghost(Canvas& k, const Colours& c, int p, int n, bool boo) {  // 30 x 30, its hem floating over row 24
    const double a = cycle(p, n);
    const int bob = 3 + (boo ? -1 : int(std::lround(std::sin(a) * 1.5)));  // 3 rows down: the head clear of the top
    ball(k, c, "grey", 17, 10 + bob, 9.5, 8, 11);
    ball(k, c, "grey", 21, 7 + bob, 7.5, 7, 12);  // leaning into its glide
    k.fill_rect(6, 9 + bob, 24, 17 + bob, c.shade("grey", 12));
    for (int x = 6; x <= 24; ++x) {  // a wavy hem
        const int hem = 18 + bob + int(std::lround(1.5 * std::sin(x * 0.9 + a)));
        k.line(x, 17 + bob, x, hem, c.shade("grey", x < 15 ? 12 : 10));
    }
    k.line(24, 8 + bob, 24, 17 + bob, c.shade("grey", 9));
    k.fill_ellipse(18, 8 + bob, 1, 2, c.shade("grey", 1));
    k.fill_ellipse(23, 8 + bob, 1, 2, c.shade("grey", 1));
    if (boo) {
        k.fill_ellipse(21, 13 + bob, 2, 2, c.shade("grey", 1));
        k.thick_line(6, 14, 1, 8, 2, c.shade("grey", 12));  // arms thrown up
        k.thick_line(24, 14, 28, 8, 2, c.shade("grey", 12));
    } else {
        k.line(19, 13 + bob, 22, 13 + bob, c.shade("grey", 3));
        k.thick_line(24, 12 + bob, 28, 9 + bob, 2, c.shade("grey", 12));  // reaching ahead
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
