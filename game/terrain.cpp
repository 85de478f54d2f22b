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
bool blocks(int code) {
    if (!level::is_ground(code)) return false;
    return code > level::obj::tile_last || c_mov[code] == -1;
}

// Blocks for 342 retraces while the bonus picture slides down and off to the right, then starts
// the next level.
void level_exit() {
    platform::report(platform::Event::level_exit);
    platform::play_sample(level::obj::snd_exit);
    slide_picture(level::obj::bonus_picture, "Bonus 1000", OnTop::text);
    curlev += 1;
    add_score(1000);
    if (curlev > 3) curlev = 1;
    reset_special();
    init3();
}

}  // namespace

void init_c_mov() { c_mov = level::passability; }

void can_mve() {
    can_mve_left = 1;
    can_mve_right = 1;
    const int sx = level::to_pixel(hero.x, hero.xo, lxoff);
    if (sx <= 0) can_mve_left = 0;
    if (sx > right_limit) can_mve_right = 0;
    const int right = cell(hero.x + 1, hero.y + 1);
    const int left = cell(hero.x == 0 ? 0 : hero.x - 1, hero.y + 1);
    if (blocks(right) && hero.xo >= 2) can_mve_right = 0;
    if (blocks(left) && hero.xo <= 4) can_mve_left = 0;
}

void chk_drop() {
    // A yo still below 0 inside a jump also looks at row y + 1.
    const int r = hero.yo + 14 <= level::last_offset ? hero.y + 1 : hero.y + 2;
    const int c1 = cell(hero.x, r);
    const int c2 = cell(hero.x + 1, r);
    if (level::is_exit(c1) || level::is_exit(c2)) {
        level_exit();
        return;
    }
    if (level::is_water(c1) || level::is_water(c2)) {
        hero_hit2 = 1;
        platform::play_sample(level::obj::snd_water);
    }
    if (level::is_hazard(c1) || level::is_hazard(c2)) {
        hero_hit2 = 1;
        platform::play_sample(level::obj::snd_hazard);
    }
    if (level::is_ground(c1) || level::is_ground(c2)) {
        hjump_point = 0;
        hero.action = act_stand;
        hero.airborne = 0;
        return;
    }
    hero.frame = level::obj::hero_fall;
    // Only downwards: a yo still below 0 inside a jump is carried by the jump once this returns.
    hero.yo += hero.speed;
    if (hero.yo > level::last_offset) {
        hero.yo -= level::cell_px;
        hero.y += 1;
    }
    // Nothing is under the map: a hero who has fallen out of it drowns as in water.
    if (hero.y > level::map_size - 1) {
        hero_hit2 = 1;
        platform::play_sample(level::obj::snd_water);
    }
}

}  // namespace game
