// title.cpp -- the title screen: background, two bouncing sprites, the scrolling strip, S or Esc
#include "game/title.h"

#include "game/input.h"
#include "game/platform.h"
#include "game/state.h"
#include "game/tick.h"
#include "level/geometry.h"

namespace game {

namespace {

BITMAP* bitmap_object(int index) { return static_cast<BITMAP*>(program.data[index].dat); }

}  // namespace

void TitleMotion::step() {
    ax += step_ax;
    bx += step_bx;
    if (ax > 150) step_ax = -1;
    if (ax < -50) step_ax = 1;
    if (bx > 190) step_bx = -1;
    if (bx < 0) step_bx = 1;
    ay += step_ay;
    by += step_by;
    if (ay > 200) step_ay = -1;
    if (ay < 0) step_ay = 1;
    if (by > 150) step_by = -1;
    if (by < 0) step_by = 1;
}

void draw_title(const TitleMotion& m) {
    blit(bitmap_object(level::obj::title_background), program.s, 0, 0, 0, 0, 318, 199);
    draw_sprite(program.s, bitmap_object(level::obj::title_sprite_a), m.ax, m.ay);
    draw_sprite(program.s, bitmap_object(level::obj::title_sprite_b), m.bx, m.by);
    // A 320 x 29 window of the strip starting at ax; the library clips it at both of the strip's ends.
    blit(bitmap_object(level::obj::title_strip), program.s, m.ax, 0, 0, 170, level::view_w, 29);
}

void intro() {
    game_edge::set_volume(255, 130);
    program.kp = 0;
    clear_to_color(program.s, 0);
    clear_to_color(screen, 0);
    game_edge::set_palette(static_cast<RGB*>(program.data[level::obj::title_palette].dat));
    game_edge::play_music(level::obj::title_music);
    TitleMotion motion;
    while (program.kp == 0) {
        draw_title(motion);
        game_edge::wait_retrace();
        // Columns 318, 319 and row 199 of the screen are never drawn.
        blit(program.s, screen, 0, 0, 0, 0, 318, 199);
        // S, Enter or the pad's Start; Esc or the pad's Back (the input layer).
        const input::Sample look = input::now();
        if (look.start) program.kp = 1;
        if (look.quit) program.kp = 2;
        motion.step();
    }
    apply_play_palette();
    clear_keybuf();
    game_edge::set_volume(255, 70);
}

}  // namespace game
