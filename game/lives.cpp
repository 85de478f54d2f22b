// lives.cpp -- a lost life sends the hero back to the start cell; the last one plays the game-over sequence
#include "game/lives.h"

#include "game/pickups.h"
#include "game/platform.h"
#include "game/sprites.h"
#include "game/state.h"

#include <cstdio>

namespace game {

namespace {

void game_over_picture(const char* text, int x, int y) {
    clear_to_color(s, 0);
    textout_ex(s, font_object(level::obj::font_large), text, 0, 0, 89, 0);
    put_sprite(s, level::obj::game_over_picture, x, y);
    platform::wait_retrace();
    blit(s, screen, 0, 0, 0, 0, 320, 200);
}

// Blocks for 342 retraces: the final score while the picture drops and then runs off to the right.
void game_over() {
    platform::play_sample(level::obj::snd_game_over);
    char text[40];
    std::snprintf(text, sizeof text, "Final Score: %d", hero.score);
    for (int y = 0; y <= 99; ++y) game_over_picture(text, 78, y);
    for (int x = 78; x <= 319; ++x) game_over_picture(text, x, 100);
    tend = 1;
    hero.action = act_stand;
}

}  // namespace

void check_dead() {
    special_countdown();
    if (hero_hit2 != 1) return;
    reset_special();
    hero.lives -= 1;
    paralax = 0;
    // The camera stays; the hero is safe on the start cell until he moves.
    hero.x = startx;
    hero.y = starty;
    hero.xo = 0;
    hero.yo = 0;
    hero_hit = 0;
    hero_hit2 = 0;
    if (hero.lives != 0) return;
    game_over();
}

}  // namespace game
