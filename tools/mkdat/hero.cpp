// hero.cpp -- the hero's frames: hand-drawn head and tunic on limbs posed frame by frame, then outlined
#include "tools/mkdat/art.h"
#include "tools/mkdat/pixelart.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace mkdat {

namespace {

constexpr double pi = 3.141592653589793;

struct Pt {
    double x, y;
};

// One frame: how far the body is lowered and leant forward, where the ankles and hands are, and the club.
struct Pose {
    double bob = 0, lean = 0;
    Pt back_foot, front_foot, back_hand, front_hand;
    double club_angle = 0;  // degrees, 0 pointing forward (right), 90 straight up
    double club_length = 9;
};

// The hero's skeleton in a 20 x 30 frame: head and torso hang from the body point, hips stay put.
constexpr double hip_y = 19, shoulder_y = 12, thigh = 5, shin = 5.2, upper_arm = 4, forearm = 4.2;
constexpr double ground_ankle = 27;  // the boot's sole is two rows below the ankle, on row 29

// The joint between `a` and `b` for bones `l1` and `l2`, on the side that `pick` prefers.
template <class Pick>
Pt bend(Pt a, Pt b, double l1, double l2, Pick pick) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double d = std::clamp(std::hypot(dx, dy), 0.01, l1 + l2 - 0.01);
    const double along = (l1 * l1 - l2 * l2 + d * d) / (2 * d), off = std::sqrt(std::max(0.0, l1 * l1 - along * along));
    const double ux = dx / d, uy = dy / d;
    const Pt p1{a.x + ux * along - uy * off, a.y + uy * along + ux * off};
    const Pt p2{a.x + ux * along + uy * off, a.y + uy * along - ux * off};
    return pick(p1, p2) ? p1 : p2;
}

void limb(Canvas& k, Pt a, Pt b, int width, uint8_t c) {
    k.thick_line(int(std::lround(a.x)), int(std::lround(a.y)), int(std::lround(b.x)), int(std::lround(b.y)), width, c);
}

struct Look {
    uint8_t thigh, thigh_back, boot, boot_back, boot_light, arm, arm_back, hand, shaft, shaft_light, knob, knob_dark,
        outline;
};

void leg(Canvas& k, Pt hip, Pt ankle, uint8_t thigh_c, uint8_t boot_c, uint8_t light) {
    const Pt knee = bend(hip, ankle, thigh, shin, [](Pt a, Pt b) { return a.x > b.x; });  // knees bend forward
    limb(k, hip, knee, 3, thigh_c);
    limb(k, knee, ankle, 3, boot_c);
    const int ax = int(std::lround(ankle.x)), ay = int(std::lround(ankle.y));
    k.fill_rect(ax - 1, ay, ax + 2, ay + 2, boot_c);
    k.line(ax - 1, ay, ax + 1, ay, light);  // the fur cuff
}

void arm(Canvas& k, Pt shoulder, Pt hand, uint8_t c) {
    const Pt elbow = bend(shoulder, hand, upper_arm, forearm, [](Pt a, Pt b) { return a.y > b.y; });  // elbows hang
    limb(k, shoulder, elbow, 2, c);
    limb(k, elbow, hand, 2, c);
}

void club(Canvas& k, Pt hand, double angle, double length, const Look& l) {
    const double ux = std::cos(angle * pi / 180), uy = -std::sin(angle * pi / 180);
    const Pt end{hand.x + ux * length, hand.y + uy * length};
    const Pt grip{hand.x - ux * 1.5, hand.y - uy * 1.5};
    limb(k, grip, end, 2, l.shaft);
    limb(k, Pt{grip.x + 0.5, grip.y - 0.5}, Pt{end.x + 0.5, end.y - 0.5}, 1, l.shaft_light);
    const Pt head{hand.x + ux * (length - 1), hand.y + uy * (length - 1)};
    const int hx = int(std::lround(head.x)), hy = int(std::lround(head.y));
    k.fill_ellipse(hx, hy, 2, 2, l.knob);
    k.put(hx - 1, hy - 1, l.shaft_light);
    k.put(hx + 1, hy + 1, l.knob_dark);
    k.put(hx + int(std::lround(-uy * 2)), hy + int(std::lround(ux * 2)), l.knob_dark);  // a knot on its side
}

Pose run_pose(int phase) {
    const double t = 2 * pi * phase / 7, c = std::cos(t);
    Pose p;
    p.lean = 1;
    p.bob = std::abs(c) > 0.8 ? 1 : 0;  // lowest as a foot meets the ground
    auto foot = [](double a) {
        const double lift = 3.5 * std::max(0.0, -std::sin(a));  // lifted while it swings forward
        return Pt{9.5 + 5 * std::cos(a), ground_ankle - lift};
    };
    p.front_foot = foot(t);
    p.back_foot = foot(t + pi);
    p.front_hand = {13.5 - 1.5 * c, 17 - std::abs(c)};
    p.back_hand = {8 + 3 * c, 17 - std::abs(c)};
    p.club_angle = 40 + 10 * c;
    p.club_length = 8;
    return p;
}

Pose hero_pose(const std::string& kind, int phase) {
    if (kind == "run") return run_pose(phase);
    Pose p;
    p.back_foot = {7, ground_ankle};
    p.front_foot = {12, ground_ankle};
    if (kind == "stand") {  // phase 0: club resting on the ground ahead; 1: over the shoulder
        p.back_hand = {7, 18};
        p.front_hand = phase ? Pt{12, 14} : Pt{13, 18};
        p.club_angle = phase ? 125 : -62;
        p.club_length = phase ? 8 : 9;
    } else if (kind == "jump") {
        static const Pose jumps[5] = {
            {2, 1, {7, 27}, {12, 27}, {5, 17}, {9, 18}, 160, 8},    // crouched to spring
            {-1, 1, {6, 27}, {13, 22}, {5, 13}, {12, 11}, 155, 8},  // rising, a knee up, the club swung back
            {0, 1, {8, 24}, {13, 23}, {5, 13}, {13, 12}, 165, 8},   // at the top, knees drawn in, the club held back
            {0, 0, {7, 27}, {12, 26}, {4, 11}, {12, 12}, 150, 8},   // coming down, the club held back behind his head
            {2, 1, {7, 27}, {13, 27}, {6, 17}, {15, 17}, 10, 7},    // landing
        };
        return jumps[std::clamp(phase, 0, 4)];
    } else if (kind == "club") {
        static const Pose swings[3] = {
            {0, -1, {6, 27}, {13, 27}, {6, 15}, {8, 9}, 150, 9},   // wound up behind the head
            {0, 0, {6, 27}, {13, 27}, {7, 15}, {12, 8}, 55, 9},    // coming over
            {1, 2, {6, 27}, {14, 27}, {7, 16}, {13, 15}, -8, 7},   // the blow, straight ahead
        };
        return swings[std::clamp(phase, 0, 2)];
    } else {
        throw std::runtime_error("unknown hero pose '" + kind + "'");
    }
    return p;
}

}  // namespace

Canvas draw_hero(const ArtContext& ctx, const Colours& c, const std::string& kind, int phase) {
    static const PixelFile parts = read_pixel_file(ctx.assets + "/art/hero.txt");
    const Pose p = hero_pose(kind, phase);
    // A pale shaft and a grey stone head: the club reads against his brown legs and boots in every swing.
    const Look l{c.shade("skin", 10), c.shade("skin", 5),  c.shade("wood", 6),  c.shade("wood", 3),  c.shade("wood", 10),
                 c.shade("skin", 11), c.shade("skin", 6),  c.shade("skin", 14), c.shade("wood", 12), c.shade("wood", 15),
                 c.shade("stone", 13), c.shade("stone", 6), c.shade("earth", 0)};
    Canvas k(20, 30);
    const double bx = 6 + p.lean, by = 10 + p.bob;  // the torso's top-left corner
    const Pt back_shoulder{bx + 2, shoulder_y + p.bob}, front_shoulder{bx + 5, shoulder_y + p.bob};
    const Pt back_hip{8, hip_y + p.bob}, front_hip{11, hip_y + p.bob};

    arm(k, back_shoulder, p.back_hand, l.arm_back);
    leg(k, back_hip, p.back_foot, l.thigh_back, l.boot_back, l.boot);
    leg(k, front_hip, p.front_foot, l.thigh, l.boot, l.boot_light);
    k.blit_from(render_pixels(parts, "torso", c), int(bx), int(by));
    k.blit_from(render_pixels(parts, "head", c), int(bx) + 1, int(by) - 9);
    club(k, p.front_hand, p.club_angle, p.club_length, l);
    arm(k, front_shoulder, p.front_hand, l.arm);
    const int hx = int(std::lround(p.front_hand.x)), hy = int(std::lround(p.front_hand.y));
    k.fill_rect(hx, hy, hx + 1, hy + 1, l.hand);
    k.outline(l.outline);
    return k;
}

}  // namespace mkdat
