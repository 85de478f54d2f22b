// backdrops.cpp -- levels 2 and 3's own backdrops: a mine inside the mountain, and a castle's halls
#include "tools/mkdat/art.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mkdat {

namespace {

// Rock broken into faces: the nearest of a jittered grid of points owns each pixel. Gives the face's
// own number, how far the pixel lies from the face's edge, and which way it faces the light (-1..1).
struct Facet {
    int id;
    double edge, lit;
};

Facet facet_at(int seed, int x, int y, int cell, int period) {
    const int cols = std::max(1, period / cell);
    const int gx = int(std::floor(double(x) / cell)), gy = int(std::floor(double(y) / cell));
    double best = 1e9, second = 1e9;
    int id = 0;
    double cx = 0, cy = 0;
    for (int j = gy - 1; j <= gy + 1; ++j)
        for (int i = gx - 1; i <= gx + 1; ++i) {
            const int wi = ((i % cols) + cols) % cols;
            const double px = i * cell + noise(seed, wi, j) * cell / 256.0, py = j * cell + noise(seed + 1, wi, j) * cell / 256.0;
            const double d = std::hypot(x - px, (y - py) * 1.4);  // faces wider than tall, like bedded rock
            if (d < best) {
                second = best;
                best = d;
                id = wi * 977 + j;
                cx = px, cy = py;
            } else if (d < second) {
                second = d;
            }
        }
    const double lit = std::clamp(((cx - x) + (cy - y) * 1.5) / cell, -1.0, 1.0);  // light from the upper left
    return {id, second - best, lit};
}

// Light from a few lamps: how many shades brighter a pixel is, falling off with distance.
struct Lamp {
    int x, y;
    double radius, strength;
};

double light_at(const std::vector<Lamp>& lamps, int w, int x, int y) {
    double l = 0;
    for (const Lamp& p : lamps) {
        int dx = std::abs(x - p.x);
        dx = std::min(dx, w - dx);  // lamps near one edge light the other, as the picture repeats
        const double d = std::hypot(double(dx), double(y - p.y)) / p.radius;
        if (d < 1) l += p.strength * (1 - d) * (1 - d);
    }
    return l;
}

// A glowing lamp: a bright core in a little cage.
void lamp(Canvas& k, const Colours& c, int x, int y) {
    k.line(x, y - 6, x, y - 3, c.shade("grey", 3));  // its hook
    k.fill_rect(x - 2, y - 3, x + 2, y + 3, c.shade("grey", 2));
    k.fill_rect(x - 1, y - 2, x + 1, y + 2, c.shade("gold", 14));
    k.put(x, y, c.entry("white"));
    k.line(x - 2, y + 4, x + 2, y + 4, c.shade("grey", 4));
}

// A timber set of the gallery: two posts, a cap beam across them and braces in the corners.
void timber_set(Canvas& k, const Colours& c, int x0, int x1, int top, int floor) {
    const int dark = 1, mid = 4, lit = 12;
    for (int x : {x0, x1 - 7}) {
        k.fill_rect(x, top, x + 7, floor, c.shade("wood", mid));
        k.line(x, top, x, floor, c.shade("wood", lit));
        k.line(x + 6, top, x + 6, floor, c.shade("wood", dark));
        k.line(x + 7, top, x + 7, floor, c.shade("wood", dark - 1));
        for (int y = top + 9; y < floor; y += 13) k.put(x + 3 + (y / 13) % 2, y, c.shade("wood", dark));  // the grain
    }
    k.fill_rect(x0 - 4, top - 8, x1 + 3, top, c.shade("wood", mid));
    k.line(x0 - 4, top - 8, x1 + 3, top - 8, c.shade("wood", lit + 1));
    k.line(x0 - 4, top, x1 + 3, top, c.shade("wood", dark));
    for (int x = x0 + 10; x < x1 - 10; x += 17) k.put(x, top - 4, c.shade("wood", dark));
    for (int s = 0; s < 2; ++s) {  // the braces
        const int px = s ? x1 - 8 : x0 + 8, dir = s ? -1 : 1;
        k.thick_line(px, top + 14, px + dir * 14, top + 1, 3, c.shade("wood", mid - 1));
        k.line(px, top + 13, px + dir * 13, top + 1, c.shade("wood", lit - 1));
    }
}

}  // namespace

// Inside the mountain: a rock face with seams of ore, a gallery held up by timber sets, rails on its floor,
// lamps hanging from the beams, and high up a shaft to the surface where the far sky shows.
Canvas draw_mine(const Colours& c, int w, int h) {
    Canvas k(w, h);
    const int floor = h - 22, gallery_top = h - 96;  // the gallery's floor and roof
    const int spacing = 160, sets = w / spacing;
    std::vector<Lamp> lamps;
    for (int i = 0; i < sets; ++i) lamps.push_back({i * spacing + spacing / 2, gallery_top + 18, 80, 5.0});

    // A shaft to the surface, high in the rock: the far sky shows at its top, its daylight falls below.
    const int shaft_x = 3 * w / 8;
    auto sky = [&](int x, int y) {
        const int half = 9 - y / 3 + int(smooth_noise(31, x, y, 5, w) * 3);
        return y < 22 && std::abs(x - shaft_x - int(2 * std::sin(y / 5.0))) < half;
    };
    auto daylight = [&](int x, int y) {
        const double spread = 10 + y * 0.35, dx = std::abs(x - shaft_x) / spread;
        return dx < 1 && y < gallery_top ? 2.2 * (1 - dx) * (1 - double(y) / gallery_top) : 0.0;
    };

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (sky(x, y)) continue;  // colour 0: the game's sky shows there
            const Facet f = facet_at(21, x, y, 22, w);
            const int own = noise(22, f.id, 0);
            double shade = 2.8 + (own % 5) * 0.3 + f.lit * 0.9 + light_at(lamps, w, x, y);
            shade += daylight(x, y);
            if (y >= gallery_top && y < floor) shade -= 1.4 - (y - gallery_top) / 70.0;  // the back of the gallery lies deeper
            if (y < 24) shade -= (24 - y) / 12.0;  // darker up towards the roof
            if (f.edge < 1.6) shade = std::min(shade, 1.5 + light_at(lamps, w, x, y) * 0.5);  // the cracks between faces
            else if (f.edge < 2.6 && f.lit > 0) shade += 0.8;  // and their lit lips
            const bool grey = own % 9 == 0;  // now and then a face of harder, greyer rock
            // Rock keeps to dark shades, where no enemy's colours lie; lamplight warms it to dull gold.
            if (shade > 5.6) k.put(x, y, c.shade("gold", shade > 7 ? 3 : 2));
            else k.put(x, y, c.shade(grey ? "stone" : "earth", int(std::clamp(shade - (grey ? 2.5 : 0), 1.0, 5.0))));
        }

    // The shaft's rim catches the daylight.
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < w; ++x)
            if (!sky(x, y) && (sky(x - 1, y) || sky(x + 1, y) || sky(x, y - 1))) k.put(x, y, c.shade("stone", 11));

    // Seams of ore and crystals in the rock above the gallery.
    for (int i = 0; i < 34; ++i) {
        const int x = noise(24, i, 0) * w / 256, y = 6 + noise(24, i, 1) % (gallery_top - 20);
        if (sky(x, y) || sky(x, y - 6)) continue;
        const bool gem = i % 3 == 0;
        const char* fam = gem ? (i % 2 ? "water" : "purple") : "gold";
        for (int j = 0; j < 4; ++j) {
            const int dx = int(noise(25, i, j) % 7) - 3, dy = int(noise(26, i, j) % 5) - 2;
            k.put(x + dx, y + dy, c.shade(fam, 9 + j));
            if (gem) k.put(x + dx, y + dy - 1, c.shade(fam, 13));
        }
    }

    // The gallery: its roof edge, the timber sets, a lamp under each cap, the rails and their sleepers.
    for (int x = 0; x < w; ++x) {
        const int edge = gallery_top + int(smooth_noise(27, x, 0, 12, w) * 4) - 2;
        for (int y = edge - 2; y <= edge; ++y) k.put(x, y, c.shade("earth", y == edge ? 1 : 3));
    }
    for (int i = 0; i < sets; ++i) {
        const int x0 = i * spacing + 34, x1 = x0 + spacing - 68;
        timber_set(k, c, x0, x1, gallery_top + 4, floor);
        lamp(k, c, x0 + (x1 - x0) / 2, gallery_top + 18);
    }
    for (int x = 0; x < w; ++x)
        for (int y = floor; y < h; ++y) {
            const double r = rough(28, x, y * 2, 16, w);
            k.put(x, y, c.shade("earth", int(std::min(5.0, 2 + r * 3 + light_at(lamps, w, x, y) * 0.5))));
        }
    for (int x = 0; x < w; x += 12) k.fill_rect(x, floor + 9, x + 7, floor + 12, c.shade("wood", 4));  // sleepers
    for (int rail : {floor + 7, floor + 13}) {
        k.line(0, rail, w - 1, rail, c.shade("grey", 12));
        k.line(0, rail + 1, w - 1, rail + 1, c.shade("grey", 2));
    }
    // A mine cart on the rails, heaped with ore.
    const int cx = 5 * w / 8 + 40;
    k.fill_rect(cx - 22, floor - 10, cx + 22, floor + 3, c.shade("grey", 5));
    k.frame_rect(cx - 22, floor - 10, cx + 22, floor + 3, c.shade("grey", 2));
    k.line(cx - 21, floor - 9, cx + 21, floor - 9, c.shade("grey", 9));
    for (int bx : {cx - 12, cx + 12}) k.line(bx, floor - 9, bx, floor + 2, c.shade("grey", 3));
    for (int i = 0; i < 9; ++i) {
        const int ox = cx - 18 + i * 4 + int(noise(29, i, 0) % 3), oy = floor - 12 - int(noise(29, i, 1) % 4);
        k.fill_ellipse(ox, oy, 3, 2, c.shade(i % 3 ? "stone" : "gold", i % 3 ? 7 : 11));
    }
    for (int wx : {cx - 13, cx + 13}) {
        k.fill_ellipse(wx, floor + 6, 4, 4, c.shade("grey", 2));
        k.put(wx, floor + 6, c.shade("grey", 8));
    }
    return k;
}

// The castle's great hall: walls of dressed stone, an arcade of round arches on pillars with the next
// hall dark behind it, tall windows above where the sky shows, banners and torches.
Canvas draw_castle(const Colours& c, int w, int h) {
    Canvas k(w, h);
    const int bay = 160, bays = w / bay;
    const int arch_top = 86, floor = h - 16;  // the arcade's springing line and the floor
    std::vector<Lamp> torches;
    for (int i = 0; i < bays; ++i) torches.push_back({i * bay, arch_top - 10, 70, 3.5});

    // Walls of blocks 24 x 12, every other course shifted by half a block.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int course = y / 12, bx = (x + (course % 2) * 12) / 24;
            const bool joint = y % 12 == 11 || (x + (course % 2) * 12) % 24 == 23;
            const double variation = (noise(41, bx % (w / 24), course) % 4) * 0.4 + smooth_noise(42, x, y, 50, w) * 1.2;
            double shade = 2.6 + variation + light_at(torches, w, x, y) - std::max(0.0, (24 - y) / 10.0);
            if (joint) shade -= 1.5;
            else if (y % 12 == 0 || (x + (course % 2) * 12) % 24 == 0) shade += 0.6;  // lit upper and left edges
            k.put(x, y, c.shade("blue", int(std::clamp(shade, 1.0, 8.0))));
        }

    for (int i = 0; i < bays; ++i) {
        const int left = i * bay, mid = left + bay / 2;
        // A tall window above each arch: a round head, a deep reveal, a mullion and the leading.
        const int wx0 = mid - 16, wx1 = mid + 16, wtop = 14, wbottom = 64, wr = 16;
        auto in_window = [&](int x, int y, int grow) {
            if (x < wx0 - grow || x > wx1 + grow || y > wbottom + grow) return false;
            if (y >= wtop + wr) return y >= wtop - grow;
            const double dx = x - mid, dy = y - (wtop + wr);
            return dx * dx + dy * dy <= double((wr + grow) * (wr + grow));
        };
        for (int y = 0; y <= wbottom + 5; ++y)
            for (int x = wx0 - 5; x <= wx1 + 5; ++x) {
                if (in_window(x, y, 0)) k.put(x, y, 0);
                else if (in_window(x, y, 3)) k.put(x, y, c.shade("blue", x < mid ? 8 : 4));  // the reveal
                else if (in_window(x, y, 5)) k.put(x, y, c.shade("blue", 2));
            }
        k.fill_rect(mid - 1, wtop, mid, wbottom, c.shade("grey", 3));  // the mullion and the transom
        k.fill_rect(wx0, wtop + wr + 12, wx1, wtop + wr + 13, c.shade("grey", 3));
        k.fill_rect(wx0 - 6, wbottom + 1, wx1 + 6, wbottom + 4, c.shade("blue", 9));  // the sill
        k.line(wx0 - 6, wbottom + 4, wx1 + 6, wbottom + 4, c.shade("blue", 3));

        // The arch: dark hall behind, voussoirs around it.
        const int ax0 = left + 28, ax1 = left + bay - 28, ar = (ax1 - ax0) / 2, acx = (ax0 + ax1) / 2;
        auto in_arch = [&](int x, int y, int grow) {
            if (x < ax0 - grow || x > ax1 + grow || y > floor) return false;
            if (y >= arch_top + ar) return true;
            const double dx = x - acx, dy = y - (arch_top + ar);
            return dx * dx + dy * dy <= double((ar + grow) * (ar + grow));
        };
        for (int y = arch_top - 10; y <= floor; ++y)
            for (int x = ax0 - 10; x <= ax1 + 10; ++x) {
                if (in_arch(x, y, 0)) {
                    // The hall beyond: dark, with the pillars of its own arcade and a lighter floor.
                    const int far = ((x - ax0 + 6) % 44 + 44) % 44;
                    const bool pillar = far < 9 && y > arch_top + ar - 10;
                    const bool far_floor = y > floor - 12;
                    const int tone = pillar ? (far < 3 ? 3 : 2) : far_floor ? 3 - (y % 4 == 0) : 1 + (y > arch_top + ar);
                    k.put(x, y, c.shade("blue", tone));
                } else if (in_arch(x, y, 8)) {
                    // Voussoirs: wedges around the arch, split along its radius.
                    const double angle = std::atan2(y - (arch_top + ar), x - acx);
                    const bool split = std::fmod(angle * 180 / 3.14159265 + 720, 15) < 1.6 && y < arch_top + ar;
                    const bool outer = !in_arch(x, y, 7);
                    k.put(x, y, c.shade("blue", split || outer ? 3 : in_arch(x, y, 1) ? 5 : 8));
                }
            }
        // The far hall's own little window, a glimpse of the sky.
        k.fill_rect(acx - 5, arch_top + ar + 6, acx + 5, arch_top + ar + 20, 0);
        k.fill_ellipse(acx, arch_top + ar + 6, 5, 5, 0);
        k.line(acx, arch_top + ar + 2, acx, arch_top + ar + 20, c.shade("violet", 0));

        // A pillar between two arches, with a torch on it.
        const int px = left;
        for (int y = arch_top - 14; y <= floor; ++y)
            for (int x = px - 12; x <= px + 12; ++x) {
                const int d = x - px;
                const int s = d < -8 ? 9 : d < 0 ? 8 : d < 6 ? 6 : 4;
                k.put((x + w) % w, y, c.shade("blue", s + (y % 24 == 0 ? -3 : 0)));
            }
        k.fill_rect(px - 15, arch_top - 18, px + 15, arch_top - 14, c.shade("blue", 10));  // capital
        k.line(px - 15, arch_top - 14, px + 15, arch_top - 14, c.shade("blue", 3));
        const int tx = (px + w) % w, ty = arch_top + 2;
        k.fill_rect(tx - 1, ty, tx + 1, ty + 8, c.shade("wood", 3));
        k.fill_rect(tx - 3, ty - 2, tx + 3, ty, c.shade("grey", 4));
        k.fill_ellipse(tx, ty - 6, 3, 4, c.shade("lava", 9));
        k.fill_ellipse(tx, ty - 5, 2, 2, c.shade("lava", 14));
        k.put(tx, ty - 10, c.shade("lava", 6));

        // A banner hanging beside the window, red with a gold border and a gold sign.
        const int bx = left + bay - 44, by = 18;
        k.line(bx - 2, by - 2, bx + 16, by - 2, c.shade("wood", 4));
        for (int y = by; y <= by + 41; ++y)
            for (int x = bx; x <= bx + 14; ++x) {
                const int into_notch = y - (by + 34) - std::abs(x - (bx + 7));  // a swallowtail end
                if (into_notch > 0) continue;
                const bool rim = x == bx || x == bx + 14 || into_notch == 0 || y == by;
                k.put(x, y, c.shade("red", rim ? 5 : 10));
            }
        k.frame_rect(bx + 2, by + 2, bx + 12, by + 30, c.shade("gold", 10));
        k.fill_ellipse(bx + 7, by + 18, 3, 3, c.shade("gold", 12));
        k.line(bx + 7, by + 10, bx + 7, by + 27, c.shade("gold", 12));
    }

    // The floor: flagstones, a step up to the arcade, a red runner along it.
    for (int y = floor + 1; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool joint = (x + (y - floor) * 3) % 40 == 0 || y == floor + 8;
            k.put(x, y, c.shade("blue", joint ? 2 : 5 - (y - floor) / 6));
        }
    k.line(0, floor, w - 1, floor, c.shade("blue", 9));
    return k;
}

}  // namespace mkdat
