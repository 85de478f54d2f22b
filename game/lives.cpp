// lives.cpp -- a lost life sends the hero back to the start cell; the last one plays the game-over sequence
#include "game/lives.h"

#include "game/pickups.h"
#include "game/platform.h"
#include "game/slide.h"
#include "game/state.h"

#include <cstdio>

namespace game {

void game_over(PlayState& play) {
    game_edge::report(game_edge::Event::game_over);
    game_edge::play_sample(level::obj::snd_game_over);
    char text[40];
    std::snprintf(text, sizeof text, "Final Score: %d", play.game.hero.score);
    slide_picture(level::obj::game_over_picture, text, OnTop::picture);
    play.game.tend = 1;
    play.game.hero.action = act_stand;
}

void check_dead(PlayState& play) {
    special_countdown(play);
    if (play.tick.hero_hit2 != 1) return;
    reset_special(play);
    play.game.hero.lives -= 1;
    play.game.paralax = 0;
    // The camera stays; the hero is safe on the start cell until he moves.
    play.game.hero.x = play.lasting.startx;
    play.game.hero.y = play.lasting.starty;
    play.game.hero.xo = 0;
    play.game.hero.yo = 0;
    play.tick.hero_hit = 0;
    play.tick.hero_hit2 = 0;
    if (play.game.hero.lives != 0) return;
    play.tick.pending = pending_game_over;  // the main loop runs the game over after the tick
}

}  // namespace game
