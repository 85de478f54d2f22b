// slide.cpp -- the picture that drops and then runs off to the right over a line of text
#include "game/slide.h"

#include "game/platform.h"
#include "game/sprites.h"
#include "game/state.h"
#include "level/play_palette.h"

namespace game {

namespace {

void slide_frame(int picture, const char* text, OnTop on_top, int x, int y) {
    BITMAP* const s = canvas().s;
    auto write = [text, s] { textout_ex(s, font_object(level::obj::font_large), text, 0, 0, level::text_colour, 0); };
    clear_to_color(s, 0);
    if (on_top == OnTop::picture) write();
    put_sprite(s, picture, x, y);
    if (on_top == OnTop::text) write();
    game_edge::wait_retrace();
    blit(s, canvas().shown, 0, 0, 0, 0, level::view_w, level::view_h);  // the screen as it is after the wait
}

}  // namespace

void slide_picture(int picture, const char* text, OnTop on_top) {
    for (int y = 0; y < slide_rest_y; ++y) slide_frame(picture, text, on_top, slide_x, y);
    for (int x = slide_x; x < level::view_w; ++x) slide_frame(picture, text, on_top, x, slide_rest_y);
}

}  // namespace game
