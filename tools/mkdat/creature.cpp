// creature.cpp -- shaded bodies, eyes and limbs for the creatures
#include "tools/mkdat/creature.h"

#include <algorithm>
#include <cmath>

namespace mkdat {

// Scans the ellipse's bounding box, widened by one pixel against rounding, and shades each pixel
// whose centre lies inside.
void ball(Canvas& k, const Colours& c, const std::string& f, double cx, double cy, double rx, double ry, int base) {
    for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y)
        for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x) {
            const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry, d = nx * nx + ny * ny;
            if (d > 1) continue;
            // Mixes the normal's slope towards the upper left with the dome's height. At the
            // centre d = 0, light = 0.55 and lround(2.75) = 3, giving base + 3; pixels with d >
            // 0.82 lose one more shade to darken the rim.
            const double light = -0.55 * nx - 0.65 * ny + 0.55 * std::sqrt(1 - d);  // -1 .. 1
            k.put(x, y, c.shade(f, base + int(std::lround(light * 5)) - (d > 0.82 ? 1 : 0)));
        }
}

void eye(Canvas& k, const Colours& c, int x, int y, bool left, int size) {
    k.fill_rect(x, y, x + size - 1, y + size - 1, c.entry("white"));
    // The pupil sits in the bottom corner on the side the eye looks to; sizes over 2 widen it to
    // an L of three pixels.
    const int px = left ? x : x + size - 1;
    k.put(px, y + size - 1, c.shade("grey", 1));
    if (size > 2) k.put(left ? px + 1 : px - 1, y + size - 1, c.shade("grey", 1));
    if (size > 2) k.put(px, y + size - 2, c.shade("grey", 1));
}

void jointed(Canvas& k, int hx, int hy, int fx, int fy, int knee_dx, int width, uint8_t colour) {
    const int kx = (hx + fx) / 2 + knee_dx, ky = (hy + fy) / 2;
    k.thick_line(hx, hy, kx, ky, width, colour);
    k.thick_line(kx, ky, fx, fy, width, colour);
}

// swing clamps p, so swing(2, 5) = 0.5, and n of 0 or 1 gives 0. cycle(2, 8) = pi/2.
double swing(int p, int n) { return n <= 1 ? 0 : double(std::clamp(p, 0, n - 1)) / (n - 1); }
double cycle(int p, int n) { return n <= 0 ? 0 : 6.283185307179586 * p / n; }

}  // namespace mkdat
