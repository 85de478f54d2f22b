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

// The camera keeps a whole-cell offset (lxoff, lyoff) and a pixel offset inside the cell (lxoff2,
// lyoff2). The pixel offset moves by the hero's speed, and whenever it passes last_offset or drops
// below 0 it carries one cell into the whole-cell offset. The backdrop moves by half the speed,
// rounded down: a speed of 5 moves it by 2.
void chk_scroll(PlayState& play) {
    const int speed = play.game.hero.speed;
    const int half = speed / 2;
    // These are lambdas, not values, because each check must see the offsets as the checks before
    // it left them.
    auto sx = [&play] { return level::to_pixel(play.game.hero.x, play.game.hero.xo, play.level.lxoff); };
    auto sy = [&play] { return level::to_pixel(play.game.hero.y, play.game.hero.yo, play.level.lyoff); };

    if (sx() > right_edge) {
        play.level.lxoff2 += speed;
        play.game.paralax += half;
        if (play.game.paralax > paralax_max) play.game.paralax = paralax_max;
    }
    // Carry a cell only while lxoff is below 78. At 78 the clamp on the next line holds the view
    // at its right end instead.
    if (play.level.lxoff2 > level::last_offset && play.level.lxoff <= last_lxoff - 1) {
        play.level.lxoff2 -= level::cell_px;
        play.level.lxoff += 1;
    }
    if (play.level.lxoff2 > level::last_offset) play.level.lxoff2 = level::last_offset;
    if (sx() <= left_edge) {
        play.level.lxoff2 -= speed;
        play.game.paralax -= half;
        if (play.game.paralax < 0) play.game.paralax = 0;
    }
    // Going left, the carry stops at column 0. A pixel offset still below 0 there is caught by the
    // final clamp.
    if (play.level.lxoff2 < 0 && play.level.lxoff > 0) {
        play.level.lxoff2 += level::cell_px;
        play.level.lxoff -= 1;
    }

    // Vertical scrolling has no parallax, so only the offsets move.
    if (sy() > bottom_edge) play.level.lyoff2 += speed;
    if (play.level.lyoff2 > level::last_offset && play.level.lyoff <= last_lyoff - 1) {
        play.level.lyoff2 -= level::cell_px;
        play.level.lyoff += 1;
    }
    if (play.level.lyoff2 > level::last_offset) play.level.lyoff2 = level::last_offset;
    if (sy() <= top_edge) play.level.lyoff2 -= speed;
    if (play.level.lyoff2 < 0 && play.level.lyoff > 0) {
        play.level.lyoff2 += level::cell_px;
        play.level.lyoff -= 1;
    }

    // At column 0 or row 0 the view cannot move further, so both offsets are held at 0.
    if (play.level.lxoff2 < 0) {
        play.level.lxoff2 = 0;
        play.level.lxoff = 0;
    }
    if (play.level.lyoff2 < 0) {
        play.level.lyoff2 = 0;
        play.level.lyoff = 0;
    }
}

}  // namespace game
