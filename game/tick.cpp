// tick.cpp -- one game tick in its fixed order, the loop of ticks, the new-game reset and the play palette
#include "game/tick.h"

#include "game/camera.h"
#include "game/enemies.h"
#include "game/hero.h"
#include "game/hud.h"
#include "game/lives.h"
#include "game/input.h"
#include "game/loading.h"
#include "game/pause.h"
#include "game/pickups.h"
#include "game/platform.h"
#include "game/playfield.h"
#include "game/state.h"
#include "game/terrain.h"
#include "level/play_palette.h"

namespace game {

namespace {

// The stages after the hero's move; at the level exit they run on the new level.
Pending rest_of_tick() {
    chk_scroll();
    mve_nasties();
    col_detect();
    check_dead();
    return static_cast<Pending>(play.tick.pending);
}

}  // namespace

Pending run_tick() {
    sync = 0;
    water_animation();
    disp_submp(program.s);
    drw_hero(program.s);
    chk_action();
    can_mve();
    do_action();
    if (play.tick.pending == pending_level_exit) return pending_level_exit;
    return rest_of_tick();
}

void run_pending(Pending pending) {
    play.tick.pending = pending_none;
    if (pending == pending_level_exit) {
        level_exit();
        finish_move();
        pending = rest_of_tick();
        play.tick.pending = pending_none;
    }
    if (pending == pending_game_over) game_over();
}

long play_game() {
    program.controls.pause_down = input::now().pause;  // a pause key held into play is no press
    game_edge::focus_lost();  // nor is a focus lost before play began
    long ticks = 0;
    do {
        const input::Sample look = input::take_tick_keys();
        run_pending(run_tick());
        ++ticks;
        game_edge::wait_tick();
        if (pause_if_wanted(look)) break;
    } while (!input::now().quit && play.game.tend == 0);
    return ticks;
}

namespace {

// A new game around the loading of its first level: from level1.lvx, or from an image in memory.
void new_game(const level::Image* image, int number) {
    reset_game(number);
    reset_level();
    if (image)
        apply_level(*image);
    else
        loadlevel();
    gen_backdrop();
    disp_submp(program.s);
    reset_clocks();
}

}  // namespace

void init2() { new_game(nullptr, 1); }

void init2_from(const level::Image& image, int number) { new_game(&image, number); }

void apply_play_palette() {
    game_edge::set_palette(static_cast<RGB*>(program.data[level::obj::game_palette].dat));
    PALETTE ramp;
    for (int i = 0; i < PAL_SIZE; ++i) ramp[i] = RGB{0, 0, 0, 0};
    for (int i = level::ramp_first; i <= level::ramp_last; ++i) ramp[i].b = level::ramp_blue(i);
    set_palette_range(ramp, level::ramp_first, level::ramp_last, FALSE);
}

}  // namespace game
