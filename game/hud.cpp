// hud.cpp -- the hero's sprite, the status line, the defeat puff and the copy of the shown window
#include "game/hud.h"

#include "game/clock.h"
#include "game/sprites.h"
#include "game/state.h"
#include "level/geometry.h"
#include "level/play_palette.h"

#include <cstdio>

namespace game {

void dead_animation() {
    if (step_due(deadanimtm1, deadanimtm2)) {
        ++deadanimfr;
        deadanimtm1 = frme;
    }
}

void drw_hero(BITMAP* bitmap) {
    // The hero's pictures face right; facing left he is mirrored.
    put_sprite(bitmap, hero.frame, level::to_pixel(hero.x, hero.xo, lxoff), level::to_pixel(hero.y, hero.yo, lyoff),
               hero.dir != 1);

    char text[80];
    std::snprintf(text, sizeof text, "SCORE:%d   LIVES:%d       POWER-UP:%d    ", hero.score, hero.lives,
                  tme3);
    textout_ex(bitmap, font_object(level::obj::font_small), text, lxoff2, lyoff2, level::text_colour, 0);

    if (deadanim == 1) {
        dead_animation();
        put_sprite(bitmap, deadanimfr, deadanimx, deadanimy);
        if (deadanimfr == level::obj::puff_last) {
            deadanim = -1;
            deadanimx = -1;
            deadanimy = -1;
        }
    }

    blit(bitmap, screen, lxoff2, lyoff2, 0, 0, level::view_w, level::view_h);
}

}  // namespace game
