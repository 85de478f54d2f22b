// creature.h -- drawing helpers shared by the enemy and title pictures: shaded bodies, eyes, legs
#pragma once

#include "tools/mkdat/canvas.h"
#include "tools/mkdat/manifest.h"

#include <string>

namespace mkdat {

// A ball of family `f` lit from the upper left: its shades run from base - 4 to base + 4.
void ball(Canvas& k, const Colours& c, const std::string& f, double cx, double cy, double rx, double ry, int base);

// An eye looking right (or left when `left`): a white, a pupil, and a glint.
void eye(Canvas& k, const Colours& c, int x, int y, bool left = false, int size = 2);

// A jointed leg from hip to foot, its knee bent towards `knee_dx`.
void jointed(Canvas& k, int hx, int hy, int fx, int fy, int knee_dx, int width, uint8_t colour);

// Where along a repeating motion phase `p` of `n` lies: 0..1 for a back-and-forth motion drawn as
// frames 0..n-1, or the angle (radians) of a cycle of n frames.
double swing(int p, int n);
double cycle(int p, int n);

// The enemy types' bodies. Each draws frame `phase` of `frames` into a canvas of the type's size.
void draw_creature(Canvas& k, const Colours& c, const std::string& kind, int phase, int frames);

}  // namespace mkdat
