// sprites.cpp -- the defeat puff and the decorations
#include "tools/mkdat/art.h"
#include "tools/mkdat/creature.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace mkdat {

// The defeat puff: a flash and a ring of stars, then billows of smoke that swell and thin out to specks.
Canvas draw_puff(const Colours& c, int phase, int frames) {
    Canvas k(24, 24);
    // `last` is the index of the final frame, held at 1 or more so the divisions by it below never
    // divide by zero; with 5 frames, last is 4.
    const int last = std::max(frames - 1, 1);
    // Any phase at or past `last` draws only the specks, so a larger phase still yields a frame;
    // their places come from noise keyed by the phase, so each frame number always gets the same
    // scatter.
    if (phase >= last) {  // the last frame: a few drifting specks
        for (int i = 0; i < 7; ++i) k.put(2 + noise(phase, i, 0) % 20, 2 + noise(phase, i, 1) % 20, c.shade("grey", 11));
        return k;
    }
    // The billow radius grows evenly from 3 at phase 0 to 10 at the last frame; with 5 frames,
    // phase 2 gives r = 3 + 14 / 4 = 6.5.
    const double r = 3 + phase * 7.0 / last;
    for (int i = 0; i < 6; ++i) {  // billows around the middle, lit from the upper left
        // Six billows about 60 degrees (1.047 rad) apart, the ring turning half a radian per
        // frame; their centres sit 0.65 r from the middle, and the last argument drops by one each
        // frame.
        const double a = i * 1.047 + phase * 0.5;
        ball(k, c, "grey", 12 + std::cos(a) * r * 0.65, 12 + std::sin(a) * r * 0.65, r / 2 + 1.5, r / 2 + 1.5, 12 - phase);
    }
    // Only the first frame flashes; later ones fill the middle with a grey ball of half the
    // radius, so the ring of billows has no hole.
    if (phase == 0) ball(k, c, "gold", 12, 12, 3, 3, 13);  // the flash of the blow
    else ball(k, c, "grey", 12, 12, r / 2, r / 2, 14 - phase);
    // The stars show on every frame but the last two.
    if (phase < last - 1)
        for (int i = 0; i < 4; ++i) {  // stars flying out
            const double a = i * 1.571 + 0.785;
            // Stars sit at 45, 135, 225 and 315 degrees, r + 6 out but never beyond 10.5; at that
            // cap, 12 + round(cos 45° × 10.5) = 19, so the plus reaching one pixel further (20)
            // stays inside the 24-pixel canvas.
            const int sx = 12 + int(std::lround(std::cos(a) * std::min(r + 6, 10.5))), sy = 12 + int(std::lround(std::sin(a) * std::min(r + 6, 10.5)));
            k.line(sx - 1, sy, sx + 1, sy, c.shade("gold", 15));
            k.line(sx, sy - 1, sx, sy + 1, c.shade("gold", 15));
        }
    // The outline comes after everything is drawn, so it traces the finished shape.
    k.outline(c.shade("grey", 4));
    return k;
}

Canvas draw_decor(const Colours& c, const std::string& kind, const std::string& family, int seed) {
    Canvas k(16, 16);
    const uint8_t base = c.shade(family, 9), dark = c.shade(family, 4), light = c.shade(family, 14);
    // A seed-derived offset: noise modulo 3, less 1; it tilts the flower, widens the rock and
    // stretches the torch flame.
    const int sway = noise(seed, 0, 0) % 3 - 1;
    if (kind == "flower") {
        k.line(8, 15, 8 + sway, 7, c.shade("green", 7));
        k.line(8, 12, 11, 10, c.shade("green", 9));
        for (int i = 0; i < 5; ++i) {
            // Five petals 72 degrees (1.2566 rad) apart on a radius of 3 around the head, which
            // moves with the stem's top.
            const double a = i * 1.2566;
            k.fill_ellipse(8 + sway + int(std::lround(std::cos(a) * 3)), 5 + int(std::lround(std::sin(a) * 3)), 1, 1, base);
        }
        k.put(8 + sway, 5, c.shade("gold", 14));
    } else if (kind == "mushroom") {
        k.fill_rect(7, 9, 9, 15, c.shade("skin", 13));
        k.line(9, 9, 9, 15, c.shade("skin", 8));
        ball(k, c, family, 8, 8, 6.5, 4.5, 9);
        // Rows 9–10 are cleared under the cap, then the stem's width is repainted in shadow there,
        // so the cap reads as sitting on the stem.
        k.fill_rect(1, 9, 15, 10, 0);
        k.fill_rect(7, 9, 9, 10, c.shade("skin", 8));
        k.put(6, 5, light);
        k.put(10, 6, light);
    } else if (kind == "rock") {
        ball(k, c, family, 8, 12, 6.5 + sway, 4, 9);
    } else if (kind == "bush") {
        // Four overlapping balls 3 pixels apart; the odd ones are raised 2 pixels and drawn one
        // level lower than the even ones.
        for (int i = 0; i < 4; ++i) ball(k, c, family, 4 + i * 3, 10 - (i % 2) * 2, 3.5, 4.5, 8 - (i % 2));
    } else if (kind == "sign") {
        k.fill_rect(7, 8, 8, 15, c.shade("wood", 5));
        k.fill_rect(2, 2, 13, 8, base);
        k.frame_rect(2, 2, 13, 8, dark);
        k.line(4, 5, 11, 5, dark);
    } else if (kind == "torch") {
        k.fill_rect(7, 8, 8, 15, c.shade("wood", 6));
        k.fill_ellipse(8, 5, 2, 3 + sway, c.shade("lava", 12));
        k.fill_ellipse(8, 6, 1, 1, c.shade("gold", 15));
    } else if (kind == "crystal") {
        k.fill_triangle(8, 1, 4, 14, 12, 14, base);
        k.line(8, 1, 8, 14, light);
        k.fill_triangle(12, 6, 10, 14, 14, 14, dark);
    } else if (kind == "bones") {
        k.fill_ellipse(6, 11, 3, 3, c.shade("grey", 14));
        k.put(5, 11, c.shade("grey", 1));
        k.put(7, 11, c.shade("grey", 1));
        k.thick_line(9, 14, 14, 12, 2, c.shade("grey", 12));
    } else if (kind == "grass") {
        // Six blades rooted every 2 pixels along the bottom row, each tip's lean and height taken
        // from the seed, shades alternating.
        for (int i = 0; i < 6; ++i) k.line(2 + i * 2, 15, 1 + i * 2 + noise(seed, i, 1) % 3, 8 + noise(seed, i, 2) % 4, i % 2 ? base : light);
    } else {
        throw std::runtime_error("unknown decoration '" + kind + "'");
    }
    // Bones and sign take a grey outline; every other kind is outlined in its own family's darkest
    // shade.
    k.outline(c.shade(kind == "bones" || kind == "sign" ? "grey" : family, 1));
    // Drawn 2 pixels below their cell's top like items: dropping the two top rows keeps them on the ground.
    Canvas shown(16, 14);
    // Row y of the shown sprite is row y + 2 of the drawing, so rows 2..15 survive and the two top
    // rows are dropped.
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 16; ++x) shown.put(x, y, k.get(x, y + 2));
    return shown;
}

}  // namespace mkdat
