// pause.cpp -- the pause between two ticks: nothing of play moves, the picture dimmed, the way on or out written over it
#include "game/pause.h"

#include "game/platform.h"
#include "game/sprites.h"
#include "game/state.h"
#include "level/geometry.h"
#include "level/play_palette.h"

#include <allegro.h>

#include <array>
#include <string>

namespace game {

namespace {

void centred(int font_index, const std::string& text, int y) {
    FONT* f = font_object(font_index);
    textout_centre_ex(screen, f, text.c_str(), level::view_w / 2, y, level::text_colour, 0);
}

}  // namespace

void draw_pause() {
    // Each colour of the palette in force to the nearest colour at half its brightness.
    PALETTE pal;
    get_palette(pal);
    std::array<unsigned char, PAL_SIZE> dim{};
    for (int i = 0; i < PAL_SIZE; ++i)
        dim[static_cast<std::size_t>(i)] =
            static_cast<unsigned char>(bestfit_color(pal, pal[i].r / 2, pal[i].g / 2, pal[i].b / 2));
    for (int y = 0; y < screen->h; ++y)
        for (int x = 0; x < screen->w; ++x) screen->line[y][x] = dim[screen->line[y][x]];
    const std::string go_on =
        ::platform::key_list_text(::platform::keys_of(program.controls.keys, ::platform::Action::pause), " or ");
    centred(level::obj::font_large, "PAUSED", 70);
    centred(level::obj::font_small, go_on + " or Start: go on", 104);
    centred(level::obj::font_small, "Esc or Back: end the game", 120);
}

bool pause_game() {
    game_edge::hold_still(true);
    draw_pause();
    // The key that paused may still be down: going on takes a new press.
    input::Sample look = input::now();
    bool was_down = look.pause;
    bool end = false;
    for (;;) {
        game_edge::wait_retrace();
        look = input::now();
        if (look.quit) {
            end = true;
            break;
        }
        if (look.pause && !was_down) break;
        was_down = look.pause;
    }
    program.controls.pause_down = look.pause;
    game_edge::focus_lost();  // a focus lost while paused asks for no second pause
    game_edge::hold_still(false);
    return end;
}

bool pause_if_wanted(const input::Sample& look) {
    const bool pressed = input::pause_pressed(look);
    if (!pressed && !game_edge::focus_lost()) return false;
    return pause_game();
}

}  // namespace game
