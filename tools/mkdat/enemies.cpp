// enemies.cpp -- stand-in enemy frames: a few body plans, each scaled to its type's size and animated
#include "tools/mkdat/art.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace mkdat {

namespace {

// Colours of one enemy: its family's body shades, the eye, and an accent for beaks, tongues and weapons.
struct Look {
    uint8_t body, dark, light, eye, pupil, accent;
};

// A step of -1, 0, +1, 0 ... for legs and wings.
int swing(int phase) {
    static constexpr int s[4] = {-1, 0, 1, 0};
    return s[((phase % 4) + 4) % 4];
}

void eye(Canvas& k, int x, int y, const Look& l) {
    k.fill_rect(x, y, x + 1, y + 1, l.eye);
    k.put(x + 1, y + 1, l.pupil);
}

void walker_legs(Canvas& k, int x0, int x1, int top, int bottom, int phase, uint8_t c) {
    const int n = 4, s = swing(phase) * 2;
    for (int i = 0; i < n; ++i) {
        const int x = x0 + (x1 - x0) * i / (n - 1), d = (i % 2 ? s : -s);
        k.thick_line(x, top, x + d, bottom, 2, c);
    }
}

void draw_plan(Canvas& k, const std::string& plan, int phase, const Look& l) {
    const int w = k.w(), h = k.h(), s = swing(phase);
    if (plan == "beetle") {
        walker_legs(k, 3, w - 5, h * 2 / 3, h - 1, phase, l.dark);
        k.fill_ellipse(w / 2 - 1, h / 2 + 1, w / 2 - 3, h / 3, l.body);
        k.line(w / 2 - 1, h / 5 + 1, w / 2 - 1, h * 5 / 6 - 1, l.dark);
        k.fill_ellipse(w - 4, h / 2 + 2, 2, 2, l.dark);
        k.put(w - 3, h / 2 + 1, l.eye);
    } else if (plan == "blob") {
        const int squash = phase % 2, ry = h / 2 - 2 - squash * 2, rx = w / 2 - 2 + squash;
        k.fill_ellipse(w / 2, h - 2 - ry, rx, ry, l.body);
        k.fill_ellipse(w / 2 - rx / 3, h - 2 - ry * 3 / 2, rx / 4, ry / 4, l.light);
        eye(k, w * 2 / 3 - 2, h - ry - 4, l);
        eye(k, w * 2 / 3 + 3, h - ry - 4, l);
    } else if (plan == "slug") {
        const int r = h / 3, n = std::max(3, (w - 2 * r) / r);
        for (int i = 0; i < n; ++i) {
            const int x = r + 1 + (w - 2 * r - 6) * i / (n - 1);
            const int y = h - r - 2 - int(std::lround(std::sin(i * 1.1 + phase * 1.6) * 2));
            k.fill_ellipse(x, y, r, r, i % 2 ? l.body : l.light);
        }
        k.fill_ellipse(w - r - 2, h - r - 3, r, r + 1, l.body);
        k.line(w - r, h - 2 * r - 3, w - 2, 1, l.dark);
        eye(k, w - r - 1, h - r - 4, l);
    } else if (plan == "spider") {
        for (int i = 0; i < 4; ++i) {
            const int kx = w / 2 - 3 - i * w / 10, fx = 1 + i * w / 9 + (i % 2 ? s : -s);
            k.line(w / 2, h / 3, kx, h / 6, l.dark);
            k.line(kx, h / 6, fx, h - 1, l.dark);
            k.line(w / 2, h / 3, w - 1 - (kx), h / 6, l.dark);
            k.line(w - 1 - kx, h / 6, w - 1 - fx, h - 1, l.dark);
        }
        k.fill_ellipse(w / 2 - 2, h / 3 + 1, w / 5, h / 4, l.body);
        k.fill_ellipse(w / 2 + w / 5, h / 3 + 2, w / 8, h / 6, l.light);
        eye(k, w / 2 + w / 5, h / 3, l);
    } else if (plan == "bird") {
        k.fill_ellipse(w / 2, h / 2 + 2, w / 3, h / 4, l.body);
        k.fill_triangle(w / 2 - w / 3, h / 2 + 1, 1, h / 2 - 3, 1, h / 2 + 5, l.dark);
        const int tip = s < 0 ? 1 : s > 0 ? h - 4 : h / 2 - 3;
        k.fill_triangle(w / 3, h / 2, w * 2 / 3, h / 2, w / 2 - 2, tip, l.light);
        k.fill_ellipse(w - w / 5 - 2, h / 2 - 1, w / 7, h / 6, l.body);
        k.fill_triangle(w - 4, h / 2 - 2, w - 1, h / 2, w - 4, h / 2 + 1, l.accent);
        eye(k, w - w / 5 - 1, h / 2 - 3, l);
        k.line(w / 2, h - 6, w / 2 - 1, h - 2, l.dark);
    } else if (plan == "flame") {
        k.fill_ellipse(w / 2, h - h / 3 - 1, w / 2 - 1, h / 3, l.body);
        k.fill_triangle(1, h - h / 3 - 1, w - 2, h - h / 3 - 1, w / 2 + s * 2, 0, l.body);
        k.fill_ellipse(w / 2, h - h / 4 - 1, w / 4, h / 5, l.light);
        eye(k, w / 2 + 1, h / 2, l);
    } else if (plan == "golem") {
        const int step = s * 2;
        k.fill_rect(w / 4 + step, h * 3 / 4, w / 4 + 4 + step, h - 1, l.dark);
        k.fill_rect(w * 3 / 4 - 4 - step, h * 3 / 4, w * 3 / 4 - step, h - 1, l.dark);
        k.fill_rect(w / 5, h / 4, w * 4 / 5, h * 3 / 4, l.body);
        k.fill_rect(w / 3, 1, w * 2 / 3 + 2, h / 4, l.body);
        k.fill_rect(1, h / 4 + 2, w / 5 - 1, h * 2 / 3 + s, l.dark);
        k.fill_rect(w * 4 / 5 + 1, h / 4 + 2, w - 2, h * 2 / 3 - s, l.dark);
        for (int y = h / 4 + 3; y < h * 3 / 4; y += 5) k.line(w / 5 + 2, y, w * 4 / 5 - 2, y + 1, l.light);
        eye(k, w * 2 / 3 - 2, h / 8 + 1, l);
    } else if (plan == "snake") {
        for (int x = 1; x < w - 8; ++x) {
            const int y = h / 2 + 2 + int(std::lround(std::sin(x * 0.35 - phase * 1.2) * (h / 4.0)));
            k.fill_ellipse(x, y, 2, 3, (x / 3) % 2 ? l.body : l.light);
        }
        k.fill_ellipse(w - 7, h / 2, 5, 4, l.body);
        k.line(w - 2, h / 2 + 1, w - 1, h / 2 + 2 + s, l.accent);
        eye(k, w - 6, h / 2 - 2, l);
    } else if (plan == "boar") {
        walker_legs(k, w / 5, w * 3 / 4, h / 2 + 4, h - 1, phase, l.dark);
        k.fill_ellipse(w / 2 - 2, h / 2, w / 2 - 5, h / 3, l.body);
        k.fill_ellipse(w - 8, h / 2 - 1, 6, h / 4, l.body);
        k.fill_rect(w - 3, h / 2 - 1, w - 1, h / 2 + 3, l.light);
        k.line(w - 5, h / 2 + 4, w - 2, h / 2 + 1, l.eye);
        k.fill_triangle(w - 10, h / 4 - 1, w - 7, h / 4 + 3, w - 12, h / 4 + 3, l.dark);
        for (int x = w / 4; x < w * 2 / 3; x += 3) k.line(x, h / 6 + 1, x + 1, h / 6 - 1, l.dark);
        eye(k, w - 8, h / 2 - 4, l);
    } else if (plan == "bat") {
        const int tip = h / 2 + s * (h / 3);
        k.fill_triangle(w / 2, h / 3, 0, tip, w / 2, h * 2 / 3, l.dark);
        k.fill_triangle(w / 2, h / 3, w - 1, tip, w / 2, h * 2 / 3, l.dark);
        k.fill_triangle(1, tip, w / 4, h / 2 + 3, w / 5, tip + 3, l.body);
        k.fill_triangle(w - 2, tip, w * 3 / 4, h / 2 + 3, w * 4 / 5, tip + 3, l.body);
        k.fill_ellipse(w / 2, h / 2, w / 9, h / 4, l.body);
        k.fill_triangle(w / 2 - 3, h / 4 + 1, w / 2 - 1, h / 4 - 4, w / 2, h / 4 + 1, l.body);
        k.fill_triangle(w / 2 + 3, h / 4 + 1, w / 2 + 1, h / 4 - 4, w / 2, h / 4 + 1, l.body);
        eye(k, w / 2, h / 2 - 3, l);
    } else if (plan == "dragon") {
        k.fill_triangle(1, h / 2 - s * 2, w / 3, h / 2 - 3, w / 3, h * 2 / 3, l.dark);
        walker_legs(k, w / 3, w * 2 / 3, h * 2 / 3, h - 1, phase, l.dark);
        k.fill_ellipse(w / 2, h * 3 / 5, w / 4, h / 4, l.body);
        k.thick_line(w * 2 / 3, h / 2, w - 10, h / 4, 5, l.body);
        k.fill_ellipse(w - 8, h / 4, 7, 5, l.body);
        k.fill_triangle(w - 5, h / 4 + 2, w - 1, h / 4 + 3 + s, w - 6, h / 4 + 5, l.accent);
        for (int x = w / 3; x < w * 2 / 3; x += 4) k.fill_triangle(x, h * 2 / 5, x + 2, h * 2 / 5 - 4, x + 4, h * 2 / 5, l.light);
        k.fill_triangle(w / 2 - 6, h / 2 - 2, w / 2 + 4, 1 + (s + 1) * 3, w / 2 + 6, h / 2 - 2, l.light);
        eye(k, w - 8, h / 4 - 3, l);
    } else if (plan == "crab") {
        walker_legs(k, 3, w - 4, h * 2 / 3, h - 1, phase, l.dark);
        k.fill_ellipse(w / 2, h * 3 / 5, w / 2 - 4, h / 4, l.body);
        const int lift = s;
        k.fill_ellipse(3, h / 4 + lift, 3, 3, l.light);
        k.fill_ellipse(w - 4, h / 4 - lift, 3, 3, l.light);
        k.line(4, h / 4 + 3 + lift, w / 4, h / 2, l.body);
        k.line(w - 5, h / 4 + 3 - lift, w * 3 / 4, h / 2, l.body);
        k.line(w / 2 - 2, h / 2, w / 2 - 2, h / 3, l.dark);
        k.line(w / 2 + 2, h / 2, w / 2 + 2, h / 3, l.dark);
        eye(k, w / 2 - 3, h / 3 - 2, l);
        eye(k, w / 2 + 1, h / 3 - 2, l);
    } else if (plan == "wasp") {
        k.fill_ellipse(w / 2 - 2, h / 2 + 2, w / 3, h / 4, l.body);
        for (int x = w / 4; x < w * 2 / 3; x += 4) k.line(x, h / 4 + 2, x, h * 3 / 4, l.dark);
        k.fill_triangle(1, h / 2 + 2, w / 6 + 1, h / 2, w / 6 + 1, h / 2 + 4, l.dark);
        k.fill_ellipse(w - 6, h / 2, 5, h / 5, l.dark);
        k.fill_ellipse(w / 2, s > 0 ? h / 4 : h / 6, w / 6, h / 6, l.light);
        eye(k, w - 5, h / 2 - 2, l);
    } else if (plan == "knight") {
        const int step = s * 2;
        k.thick_line(w / 2 - 2, h * 2 / 3, w / 2 - 4 + step, h - 1, 3, l.dark);
        k.thick_line(w / 2 + 2, h * 2 / 3, w / 2 + 4 - step, h - 1, 3, l.dark);
        k.fill_rect(w / 2 - 5, h / 3, w / 2 + 4, h * 2 / 3 + 1, l.body);
        k.fill_ellipse(w / 2, h / 5 + 1, 4, h / 6, l.light);
        k.line(w / 2 + 1, h / 5, w / 2 + 4, h / 5, l.pupil);
        k.fill_rect(w / 2 - 9, h / 3 + 1, w / 2 - 5, h * 2 / 3, l.dark);
        k.line(w / 2 + 5, h / 2 + s, w - 1, h / 2 - 3 + s, l.accent);
        k.put(w - 1, h / 2 - 4 + s, l.eye);
    } else {
        throw std::runtime_error("unknown enemy plan '" + plan + "'");
    }
}

}  // namespace

Canvas draw_enemy(const Colours& c, int w, int h, const std::string& plan, const std::string& family, int phase) {
    if (w < 8 || h < 8 || w > 200 || h > 200) throw std::runtime_error("implausible enemy size");
    Canvas k(w, h);
    const Look l{c.shade(family, 9), c.shade(family, 4), c.shade(family, 14), c.shade("white", 0), c.shade("grey", 0),
                 c.shade("gold", 12)};

    draw_plan(k, plan, phase, l);
    k.outline(c.shade("grey", 1));
    return k;
}

}  // namespace mkdat
