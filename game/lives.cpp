// lives.cpp -- a lost life sends the hero back to the start cell; the last one plays the game-over sequence
#include "game/lives.h"

#include "game/pickups.h"
#include "game/platform.h"
#include "game/slide.h"
#include "game/state.h"

#include <cstdio>

namespace game {

namespace {

// Blocks for 342 retraces: the final score while the picture drops and then runs off to the right.
void game_over() {
    platform::report(platform::Event::game_over);
    platform::play_sample(level::obj::snd_game_over);
    char text[40];
    std::snprintf(text, sizeof text, "Final Score: %d", hero.score);
    slide_picture(level::obj::game_over_picture, text, OnTop::picture);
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
