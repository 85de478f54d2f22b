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
Pending rest_of_tick(PlayState& play) {
    chk_scroll(play);
    mve_nasties(play);
    col_detect(play);
    check_dead(play);
    return static_cast<Pending>(play.tick.pending);
}

}  // namespace

Pending run_tick(PlayState& play) {
    game_edge::count_timers();  // so that the 15 ms events before the tick's start are wiped with sync
    sync = 0;
    water_animation(play);
    BITMAP* const s = canvas().s;
    disp_submp(play, s);
    drw_hero(play, s);
    chk_action(play);
    can_mve(play);
    do_action(play);
    if (play.tick.pending == pending_level_exit) return pending_level_exit;
    return rest_of_tick(play);
}

void run_pending(PlayState& play, Pending pending) {
    play.tick.pending = pending_none;
    if (pending == pending_level_exit) {
        level_exit(play);
        finish_move(play);
        pending = rest_of_tick(play);
        play.tick.pending = pending_none;
    }
    if (pending == pending_game_over) game_over(play);
}

void show_tick_result(PlayState& play) {
    if (play.game.tend != 0) return;  // the game-over picture stays until the title
    BITMAP* const s = canvas().s;
    draw_submp(play, s);
    draw_hero_only(play, s);
}

void play_tick(PlayState& play) {
    run_pending(play, run_tick(play));
    show_tick_result(play);
}

long play_game(PlayState& play) {
    program.controls.pause_down = input::now().pause;  // a pause key held into play is no press
    game_edge::focus_lost();  // nor is a focus lost before play began
    long ticks = 0;
    do {
        const input::Sample look = input::take_tick_keys(play);
        play_tick(play);
        ++ticks;
        game_edge::wait_tick();
        if (pause_if_wanted(look)) break;
    } while (!input::now().quit && play.game.tend == 0);
    return ticks;
}

namespace {

// A new game around the loading of its first level: from level1.lvx, or from an image in memory.
void new_game(PlayState& play, const level::Image* image, int number) {
    reset_game(play, number);
    reset_level(play);
    if (image)
        apply_level(play, *image);
    else
        loadlevel(play);
    gen_backdrop(play);
    disp_submp(play, canvas().s);
    reset_clocks(play);
}

}  // namespace

void init2(PlayState& play) { new_game(play, nullptr, 1); }

void init2_from(PlayState& play, const level::Image& image, int number) { new_game(play, &image, number); }

void apply_play_palette() {
    game_edge::set_palette(static_cast<RGB*>(program.data[level::obj::game_palette].dat));
    PALETTE ramp;
    for (int i = 0; i < PAL_SIZE; ++i) ramp[i] = RGB{0, 0, 0, 0};
    for (int i = level::ramp_first; i <= level::ramp_last; ++i) ramp[i].b = level::ramp_blue(i);
    set_palette_range(ramp, level::ramp_first, level::ramp_last, FALSE);
}

}  // namespace game
