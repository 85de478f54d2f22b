// camera.cpp -- the camera following the hero a cell and a few pixels at a time, and the parallax backdrop
#include "game/camera.h"

#include "game/state.h"
#include "level/geometry.h"

namespace game {

namespace {
constexpr int right_edge = 215;   // the hero beyond these playfield positions pulls the camera
constexpr int left_edge = 104;
constexpr int bottom_edge = 134;
constexpr int top_edge = 65;
constexpr int last_lxoff = 78;    // column 99 is never shown
constexpr int last_lyoff = 86;
constexpr int paralax_max = level::backdrop_w - level::view_w;
}  // namespace

void chk_scroll() {
    const int speed = hero.speed;
    const int half = speed / 2;
    auto sx = [] { return level::to_pixel(hero.x, hero.xo, lxoff); };
    auto sy = [] { return level::to_pixel(hero.y, hero.yo, lyoff); };

    if (sx() > right_edge) {
        lxoff2 += speed;
        paralax += half;
        if (paralax > paralax_max) paralax = paralax_max;
    }
    if (lxoff2 > level::last_offset && lxoff <= last_lxoff - 1) {
        lxoff2 -= level::cell_px;
        lxoff += 1;
    }
    if (lxoff2 > level::last_offset) lxoff2 = level::last_offset;
    if (sx() <= left_edge) {
        lxoff2 -= speed;
        paralax -= half;
        if (paralax < 0) paralax = 0;
    }
    if (lxoff2 < 0 && lxoff > 0) {
        lxoff2 += level::cell_px;
        lxoff -= 1;
    }

    if (sy() > bottom_edge) lyoff2 += speed;
    if (lyoff2 > level::last_offset && lyoff <= last_lyoff - 1) {
        lyoff2 -= level::cell_px;
        lyoff += 1;
    }
    if (lyoff2 > level::last_offset) lyoff2 = level::last_offset;
    if (sy() <= top_edge) lyoff2 -= speed;
    if (lyoff2 < 0 && lyoff > 0) {
        lyoff2 += level::cell_px;
        lyoff -= 1;
    }

    if (lxoff2 < 0) {
        lxoff2 = 0;
        lxoff = 0;
    }
    if (lyoff2 < 0) {
        lyoff2 = 0;
        lyoff = 0;
    }
}

}  // namespace game
