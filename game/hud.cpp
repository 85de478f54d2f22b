// hud.cpp -- the hero's sprite, the status line, the defeat puff and the copy of the shown window
#include "game/hud.h"

#include "game/clock.h"
#include "game/sprites.h"
#include "game/state.h"
#include "level/geometry.h"
#include "level/play_palette.h"

#include <cstdio>

namespace game {

// Steps deadanimfr by one object index each time the deadanimtm2 delay passes. drw_hero ends the
// puff on the frame equal to puff_last.
void dead_animation(PlayState& play) {
    if (step_due(play.game.puff.deadanimtm1, play.game.puff.deadanimtm2)) {
        ++play.game.puff.deadanimfr;
        play.game.puff.deadanimtm1 = frme;
    }
}

namespace {

// The status line is drawn at lxoff2, lyoff2, the corner copy_to_screen copies from, so it sits at
// the top left of the shown window. snprintf truncates it to fit the 80-byte buffer.
void draw_hero_and_status(const PlayState& play, BITMAP* bitmap) {
    // The hero's pictures face right; facing left he is mirrored.
    put_sprite(bitmap, play.game.hero.frame, level::to_pixel(play.game.hero.x, play.game.hero.xo, play.level.lxoff), level::to_pixel(play.game.hero.y, play.game.hero.yo, play.level.lyoff),
               play.game.hero.dir != 1);

    char text[80];
    std::snprintf(text, sizeof text, "SCORE:%d   LIVES:%d       POWER-UP:%d    ", play.game.hero.score, play.game.hero.lives,
                  play.game.tme3);
    textout_ex(bitmap, font_object(level::obj::font_small), text, play.level.lxoff2, play.level.lyoff2, level::text_colour, 0);
}

// Copies the view_w by view_h window starting at lxoff2, lyoff2 to the screen's origin.
void copy_to_screen(const PlayState& play, BITMAP* bitmap) { blit(bitmap, canvas().shown, play.level.lxoff2, play.level.lyoff2, 0, 0, level::view_w, level::view_h); }

}  // namespace

void drw_hero(PlayState& play, BITMAP* bitmap) {
    draw_hero_and_status(play, bitmap);
    // Setting deadanim and the puff's position to -1 marks the puff finished, so it is neither
    // drawn nor stepped again.
    if (play.game.puff.deadanim == 1) {
        dead_animation(play);
        put_sprite(bitmap, play.game.puff.deadanimfr, play.game.puff.deadanimx, play.game.puff.deadanimy);
        if (play.game.puff.deadanimfr == level::obj::puff_last) {
            play.game.puff.deadanim = -1;
            play.game.puff.deadanimx = -1;
            play.game.puff.deadanimy = -1;
        }
    }
    copy_to_screen(play, bitmap);
}

void draw_hero_only(const PlayState& play, BITMAP* bitmap) {
    draw_hero_and_status(play, bitmap);
    // Nothing here advances or ends the puff, so repeated calls show the same frame.
    if (play.game.puff.deadanim == 1) put_sprite(bitmap, play.game.puff.deadanimfr, play.game.puff.deadanimx, play.game.puff.deadanimy);
    copy_to_screen(play, bitmap);
}

}  // namespace game
