// pickups.cpp -- the items the hero takes, their effects, and the seconds countdown of a running power-up
#include "game/pickups.h"

#include "game/platform.h"
#include "game/score.h"
#include "game/state.h"
#include "level/item_types.h"

#include <array>

namespace game {

namespace {

using level::Effect;

constexpr int spec_speed = 1;
constexpr int spec_reverse = 2;
constexpr int spec_invincible = 3;
constexpr int spec_jump = 4;
constexpr int spec_die = 6;

bool is_item(int code) { return code >= level::obj::item_first && code <= level::obj::item_last; }

// A timed power-up replaces whatever ran before it.
void begin_special(PlayState& play, int kind, int seconds) {
    reset_special(play);
    play.game.tme2 = tme;
    play.game.tme3 = seconds;
    play.game.spec_flag = kind;
}

void apply(PlayState& play, Effect e) {
    switch (e) {
    case Effect::points: add_score(play, 100); break;
    case Effect::extra_life: play.game.hero.lives += 1; break;
    case Effect::double_score: double_score(play); break;
    case Effect::reset_timer:
        if (play.game.spec_flag != 0) play.game.tme3 = 10;
        break;
    case Effect::cancel_all: reset_special(play); break;
    case Effect::double_speed:
        begin_special(play, spec_speed, 10);
        play.game.hero.speed = 2 * norm_hero_speed;
        break;
    case Effect::triple_speed:
        begin_special(play, spec_speed, 10);
        play.game.hero.speed = 3 * norm_hero_speed;
        break;
    case Effect::reverse_keys:
        begin_special(play, spec_reverse, 10);
        play.game.reverse_flag = 1;
        break;
    case Effect::invincible:
        begin_special(play, spec_invincible, 10);
        play.game.invince_flag = 1;
        break;
    case Effect::double_jump:
        begin_special(play, spec_jump, 10);
        play.game.hero.jheight = 2 * norm_jump_height;
        play.game.hero.jlength = 2 * norm_jump_length;
        break;
    case Effect::die_in_60: begin_special(play, spec_die, 60); break;
    }
}

// Takes the item in cell (x, y) when there is one; a later take in the same tick replaces it.
void take(PlayState& play, int x, int y, int& item) {
    const int code = cell(play, x, y);
    if (!is_item(code)) return;
    item = code;
    set_cell(play, x, y, level::empty);
}

}  // namespace

void col_detect(PlayState& play) {
    const int x = play.game.hero.x, y = play.game.hero.y;
    const bool left = play.game.hero.dir == 0 && play.game.hero.xo <= 7;  // facing left: his own column
    const bool right = play.game.hero.dir == 1 && play.game.hero.xo > 0;  // facing right: the next column
    int item = level::empty;
    if (left) take(play, x, y, item);
    if (right) take(play, x + 1, y, item);
    if (left) take(play, x, y + 1, item);
    if (right) take(play, x + 1, y + 1, item);
    if (item == level::empty) return;
    game_edge::play_sample(smple[item - level::obj::item_first]);
    apply(play, level::item_effect(item));
}

void special_countdown(PlayState& play) {
    if (play.game.spec_flag > 0 && play.game.tme2 != tme) {
        play.game.tme2 = tme;
        play.game.tme3 -= 1;
        if (play.game.tme3 <= 0) {
            if (play.game.spec_flag == spec_die)
                play.tick.hero_hit2 = 1;  // check_dead takes the life in this same call
            else
                reset_special(play);
        }
    }
}

}  // namespace game
