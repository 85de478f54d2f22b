// sprites.cpp -- stand-in hero frames, defeat puff and decorations
#include "tools/mkdat/art.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace mkdat {

namespace {

struct Point {
    int x, y;
};

// Hero limb positions per pose: the front and back foot, the front hand, and where the club's head is.
// The feet rest on row 29, the sprite's last, so he stands on the cell below when drawn with yo 2.
struct HeroPose {
    Point front_foot, back_foot, hand, club_tip;
};

HeroPose hero_pose(const std::string& pose, int phase) {
    if (pose == "stand") return {{11, 29}, {8, 29}, {13, 17}, {17, 25}};  // the club hangs from his hand
    if (pose == "run") {  // phase is the stride: how far the front foot is ahead, -3..3
        const int s = std::clamp(phase, -3, 3);
        return {{10 + s, 29 - (s > 1)}, {9 - s, 29 - (s < -1)}, {12 - s, 17}, {17 - s, 22}};
    }
    if (pose == "jump") {
        const int lift = std::min(phase, 3);
        return {{13, 27 - lift / 2}, {7, 26 - lift / 2}, {14, 9 + lift}, {17, 2 + lift}};
    }
    if (pose == "fall") return {{14, 29}, {5, 29}, {15, 8}, {18, 2}};
    if (pose == "club") {
        static constexpr HeroPose swing[4] = {
            {{12, 29}, {7, 29}, {9, 10}, {4, 2}},     // wind-up behind the head
            {{12, 29}, {7, 29}, {12, 7}, {14, 0}},    // overhead
            {{13, 29}, {7, 29}, {15, 13}, {19, 12}},  // straight ahead
            {{13, 29}, {7, 29}, {15, 16}, {18, 23}},  // down in front
        };
        return swing[std::clamp(phase, 0, 3)];
    }
    throw std::runtime_error("unknown hero pose '" + pose + "'");
}

}  // namespace

Canvas draw_hero(const Colours& c, const std::string& pose, int phase) {
    Canvas k(20, 30);
    const HeroPose p = hero_pose(pose, phase);
    const uint8_t skin = c.shade("skin", 12), skin_dark = c.shade("skin", 6), hair = c.shade("earth", 4);
    const uint8_t tunic = c.shade("red", 10), tunic_dark = c.shade("red", 5), trousers = c.shade("blue", 6);
    const uint8_t boots = c.shade("earth", 2), belt = c.shade("earth", 6), buckle = c.shade("gold", 13);
    const uint8_t wood = c.shade("wood", 9), wood_dark = c.shade("wood", 4), eye = c.shade("grey", 1);

    // back arm and back leg first, so the body covers their roots
    k.thick_line(8, 11, 6, 17, 2, skin_dark);
    const Point feet[2] = {p.back_foot, p.front_foot};
    for (int i = 0; i < 2; ++i) {
        k.thick_line(i ? 11 : 8, 20, feet[i].x, feet[i].y - 2, 3, i ? trousers : c.shade("blue", 3));
        k.fill_rect(feet[i].x - 1, feet[i].y - 2, feet[i].x + 2, feet[i].y, boots);
    }
    k.fill_rect(7, 10, 12, 19, tunic);
    k.line(7, 10, 7, 19, tunic_dark);
    k.line(7, 18, 12, 18, belt);
    k.put(11, 18, buckle);
    k.fill_ellipse(10, 5, 3, 4, skin);
    k.fill_rect(7, 1, 13, 2, hair);
    k.fill_rect(7, 3, 8, 7, hair);
    k.put(12, 4, eye);
    k.put(12, 5, eye);
    // the club, then the arm that holds it
    k.thick_line(p.hand.x, p.hand.y, p.club_tip.x, p.club_tip.y, 2, wood);
    k.fill_ellipse(p.club_tip.x, p.club_tip.y, 1, 1, wood_dark);
    k.thick_line(11, 11, p.hand.x, p.hand.y, 2, tunic);
    k.fill_rect(p.hand.x, p.hand.y, p.hand.x + 1, p.hand.y + 1, skin);
    return k;
}

Canvas draw_puff(const Colours& c, int phase, int frames) {
    Canvas k(24, 24);
    const int last = std::max(frames - 1, 1);
    if (phase >= last) {  // the last frame only shows a few drifting specks
        for (int i = 0; i < 7; ++i) k.put(2 + noise(phase, i, 0) % 20, 2 + noise(phase, i, 1) % 20, c.shade("grey", 9));
        return k;
    }
    const int r = 3 + phase * 8 / last;
    for (int i = 0; i < 6; ++i) {
        const double a = i * 1.047 + phase * 0.4;
        const int bx = 12 + int(std::lround(std::cos(a) * r * 0.6)), by = 12 + int(std::lround(std::sin(a) * r * 0.6));
        k.fill_ellipse(bx, by, r / 2 + 1, r / 2 + 1, c.shade("grey", 13 - phase * 2));
    }
    k.fill_ellipse(12, 12, r / 2, r / 2, c.shade("white", 0));
    k.outline(c.shade("grey", 6));
    return k;
}

Canvas draw_decor(const Colours& c, const std::string& kind, const std::string& family, int seed) {
    Canvas k(16, 16);
    const uint8_t base = c.shade(family, 9), dark = c.shade(family, 4), light = c.shade(family, 14);
    const int sway = noise(seed, 0, 0) % 3 - 1;
    if (kind == "flower") {
        k.line(8, 15, 8 + sway, 7, c.shade("green", 7));
        k.line(8, 12, 11, 10, c.shade("green", 9));
        for (int i = 0; i < 5; ++i) {
            const double a = i * 1.2566;
            k.fill_ellipse(8 + sway + int(std::lround(std::cos(a) * 3)), 5 + int(std::lround(std::sin(a) * 3)), 1, 1, base);
        }
        k.put(8 + sway, 5, c.shade("gold", 14));
    } else if (kind == "mushroom") {
        k.fill_rect(7, 9, 9, 15, c.shade("grey", 13));
        k.fill_ellipse(8, 8, 6, 4, base);
        k.fill_rect(2, 9, 14, 10, 0);
        k.put(6, 6, light);
        k.put(10, 7, light);
    } else if (kind == "rock") {
        k.fill_ellipse(8, 12, 6 + sway, 4, base);
        k.fill_ellipse(6, 11, 2, 1, light);
        k.outline(dark);
    } else if (kind == "bush") {
        for (int i = 0; i < 4; ++i) k.fill_ellipse(4 + i * 3, 10 - (i % 2) * 2, 3, 4, i % 2 ? base : dark);
        k.put(6, 8, light);
        k.put(11, 7, light);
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
        for (int i = 0; i < 6; ++i) k.line(2 + i * 2, 15, 1 + i * 2 + noise(seed, i, 1) % 3, 8 + noise(seed, i, 2) % 4, i % 2 ? base : light);
    } else {
        throw std::runtime_error("unknown decoration '" + kind + "'");
    }
    return k;
}

}  // namespace mkdat
