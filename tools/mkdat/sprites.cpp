// sprites.cpp -- stand-in hero frames, defeat puff, decorations and items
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

Canvas draw_item(const Colours& c, const ArtContext& ctx, const std::string& kind, const std::string& family) {
    Canvas k(16, 14);  // drawn 2 pixels below the cell's top, so 14 rows keep it inside the cell
    const uint8_t base = c.shade(family, 10), dark = c.shade(family, 4), light = c.shade(family, 15);
    const uint8_t ink = c.shade("grey", 1);
    if (kind == "gem") {
        k.fill_triangle(2, 5, 13, 5, 8, 13, base);
        k.fill_rect(4, 2, 11, 5, light);
        k.fill_triangle(2, 5, 4, 2, 4, 5, light);
        k.fill_triangle(13, 5, 11, 2, 11, 5, light);
    } else if (kind == "coin") {
        k.fill_ellipse(8, 7, 5, 6, base);
        k.fill_ellipse(8, 7, 3, 4, light);
        k.line(8, 4, 8, 10, dark);
    } else if (kind == "fruit") {
        k.fill_ellipse(8, 8, 5, 5, base);
        k.put(6, 6, light);
        k.line(8, 3, 10, 0, c.shade("wood", 6));
        k.fill_ellipse(11, 2, 2, 1, c.shade("green", 10));
    } else if (kind == "cup") {
        k.fill_rect(4, 1, 11, 6, base);
        k.fill_ellipse(8, 6, 4, 3, base);
        k.fill_rect(7, 9, 8, 11, dark);
        k.fill_rect(4, 12, 11, 13, base);
        k.line(5, 2, 5, 6, light);
    } else if (kind == "crown") {
        k.fill_rect(2, 8, 13, 12, base);
        for (int x : {2, 7, 12}) k.fill_triangle(x, 8, x + 1, 2, x + 2, 8, base);
        k.put(8, 10, c.shade("red", 12));
        k.line(2, 12, 13, 12, dark);
    } else if (kind == "ring") {
        k.fill_ellipse(8, 9, 5, 4, base);
        k.fill_ellipse(8, 9, 3, 2, 0);
        k.fill_ellipse(8, 3, 2, 2, c.shade("blue", 14));
    } else if (kind == "key") {
        k.fill_ellipse(4, 7, 3, 3, base);
        k.put(4, 7, 0);
        k.fill_rect(7, 6, 14, 7, base);
        k.fill_rect(11, 8, 11, 10, base);
        k.fill_rect(14, 8, 14, 10, base);
    } else if (kind == "star") {
        k.fill_triangle(8, 0, 5, 12, 11, 12, base);
        k.fill_triangle(1, 5, 15, 5, 8, 10, base);
        k.fill_ellipse(8, 7, 1, 1, light);
    } else if (kind == "heart") {  // extra life
        k.fill_ellipse(5, 5, 3, 3, base);
        k.fill_ellipse(10, 5, 3, 3, base);
        k.fill_triangle(2, 6, 13, 6, 8, 13, base);
        k.put(4, 4, light);
    } else if (kind == "clock") {  // reset timer
        k.fill_ellipse(8, 7, 6, 6, base);
        k.fill_ellipse(8, 7, 5, 5, c.shade("white", 0));
        k.line(8, 7, 8, 3, ink);
        k.line(8, 7, 11, 7, ink);
    } else if (kind == "boot" || kind == "boot3") {  // double and triple speed
        k.fill_rect(4, 2, 8, 10, base);
        k.fill_rect(4, 9, 13, 12, base);
        k.line(3, 4, 0, 4, light);
        k.line(3, 7, 0, 7, light);
        if (kind == "boot3") k.text(ctx.small, 9, 0, "3", c.shade("white", 0));
    } else if (kind == "swap") {  // reverse keys
        k.fill_triangle(0, 4, 5, 0, 5, 8, base);
        k.fill_rect(5, 3, 12, 5, base);
        k.fill_triangle(15, 10, 10, 6, 10, 14, light);
        k.fill_rect(3, 9, 10, 11, light);
    } else if (kind == "skull") {  // die in 60 seconds
        k.fill_ellipse(8, 6, 6, 5, base);
        k.fill_rect(5, 10, 11, 13, base);
        k.fill_ellipse(5, 6, 1, 2, ink);
        k.fill_ellipse(11, 6, 1, 2, ink);
        for (int x = 6; x <= 10; x += 2) k.put(x, 12, ink);
    } else if (kind == "shield") {  // invincible
        k.fill_rect(2, 1, 13, 7, base);
        k.fill_triangle(2, 7, 13, 7, 8, 13, base);
        k.fill_rect(7, 2, 8, 10, light);
        k.fill_rect(4, 4, 11, 5, light);
    } else if (kind == "spring") {  // double jump
        for (int y = 3; y <= 11; y += 2) k.line(4, y, 11, y + 1, base);
        k.fill_rect(3, 12, 12, 13, dark);
        k.fill_rect(3, 1, 12, 2, light);
    } else if (kind == "cross") {  // cancel all effects
        k.thick_line(2, 1, 13, 12, 3, base);
        k.thick_line(13, 1, 2, 12, 3, base);
    } else if (kind == "double") {  // score doubled
        k.fill_ellipse(8, 7, 7, 6, base);
        k.text(ctx.small, 2, 1, "x2", c.shade("white", 0));
    } else if (kind == "potion") {
        k.fill_rect(6, 0, 9, 4, c.shade("grey", 12));
        k.fill_ellipse(8, 9, 5, 4, base);
        k.put(6, 8, light);
    } else {
        throw std::runtime_error("unknown item '" + kind + "'");
    }
    if (kind != "ring" && kind != "key") k.outline(dark);
    return k;
}

}  // namespace mkdat
