// sprites.h -- the data-file objects the play code draws with, looked up by index
#pragma once

#include "game/state.h"
#include "level/catalogue.h"

#include <allegro.h>

namespace game {

// Object `index` when it is a bitmap, else null: a code without a picture is simply not drawn.
inline BITMAP* sprite(int index) {
    if (data == nullptr || index < 0 || index >= level::obj::count) return nullptr;
    if (data[index].type != DAT_BITMAP) return nullptr;
    return static_cast<BITMAP*>(data[index].dat);
}

inline FONT* font_object(int index) { return static_cast<FONT*>(data[index].dat); }

// Masked drawing, mirrored or as stored; nothing for a missing picture.
inline void put_sprite(BITMAP* target, int index, int x, int y, bool mirrored = false) {
    BITMAP* b = sprite(index);
    if (b == nullptr) return;
    if (mirrored)
        draw_sprite_h_flip(target, b, x, y);
    else
        draw_sprite(target, b, x, y);
}

}  // namespace game
