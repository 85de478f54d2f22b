// terrain.cpp -- walls beside the hero, ground, falls, water, hazards and the level exit under his feet
#include "game/terrain.h"

#include "game/loading.h"
#include "game/platform.h"
#include "game/score.h"
#include "game/slide.h"
#include "game/state.h"
#include "level/cells.h"
#include "level/geometry.h"

namespace game {

namespace {

constexpr int right_limit = 300;  // playfield x beyond which the hero may not move right

// Solid sideways by the game's own passability table, which start-up fills from the level rules.
bool blocks(int code) { return level::is_solid(code, program.c_mov); }

}  // namespace

void level_exit(PlayState& play) {
    game_edge::report(game_edge::Event::level_exit);
    game_edge::play_sample(level::obj::snd_exit);
    slide_picture(level::obj::bonus_picture, "Bonus 1000", OnTop::text);
    play.game.curlev += 1;
    add_score(play, 1000);
    if (play.game.curlev > 3) play.game.curlev = 1;
    reset_special(play);
    init3(play);
}

void init_c_mov() { program.c_mov = level::passability; }

void can_mve(PlayState& play) {
    play.tick.can_mve_left = 1;
    play.tick.can_mve_right = 1;
    const int sx = level::to_pixel(play.game.hero.x, play.game.hero.xo, play.level.lxoff);
    if (sx <= 0) play.tick.can_mve_left = 0;
    if (sx > right_limit) play.tick.can_mve_right = 0;
    const int right = cell(play, play.game.hero.x + 1, play.game.hero.y + 1);
    const int left = cell(play, play.game.hero.x == 0 ? 0 : play.game.hero.x - 1, play.game.hero.y + 1);
    if (blocks(right) && play.game.hero.xo >= 2) play.tick.can_mve_right = 0;
    if (blocks(left) && play.game.hero.xo <= 4) play.tick.can_mve_left = 0;
}

void chk_drop(PlayState& play) {
    // A yo still below 0 inside a jump also looks at row y + 1.
    const int r = play.game.hero.yo + 14 <= level::last_offset ? play.game.hero.y + 1 : play.game.hero.y + 2;
    const int c1 = cell(play, play.game.hero.x, r);
    const int c2 = cell(play, play.game.hero.x + 1, r);
    if (level::is_exit(c1) || level::is_exit(c2)) {
        play.tick.pending = pending_level_exit;  // the main loop runs the exit once the tick stops
        return;
    }
    if (level::is_water(c1) || level::is_water(c2)) {
        play.tick.hero_hit2 = 1;
        game_edge::play_sample(level::obj::snd_water);
    }
    if (level::is_hazard(c1) || level::is_hazard(c2)) {
        play.tick.hero_hit2 = 1;
        game_edge::play_sample(level::obj::snd_hazard);
    }
    if (level::is_ground(c1) || level::is_ground(c2)) {
        play.lasting.hjump_point = 0;
        play.game.hero.action = act_stand;
        play.game.hero.airborne = 0;
        return;
    }
    play.game.hero.frame = level::obj::hero_fall;
    // Only downwards: a yo still below 0 inside a jump is carried by the jump once this returns.
    play.game.hero.yo += play.game.hero.speed;
    if (play.game.hero.yo > level::last_offset) {
        play.game.hero.yo -= level::cell_px;
        play.game.hero.y += 1;
    }
    // Nothing is under the map: a hero who has fallen out of it drowns as in water.
    if (play.game.hero.y > level::map_size - 1) {
        play.tick.hero_hit2 = 1;
        game_edge::play_sample(level::obj::snd_water);
    }
}

}  // namespace game
