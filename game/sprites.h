// sprites.h -- the data-file objects the play code draws with, and their masked drawing
#pragma once

#include "game/state.h"
#include "level/catalogue.h"

#include <allegro.h>

namespace game {

// Object `index` when it is a bitmap, else null: a code without a picture is simply not drawn.
inline BITMAP* sprite(int index) {
    if (program.data == nullptr || index < 0 || index >= level::obj::count_with_backdrops) return nullptr;
    // The objects after the required ones are optional: the file may end before any of them.
    for (int k = level::obj::count; k <= index; ++k)
        if (program.data[k].type == DAT_END) return nullptr;
    if (program.data[index].type != DAT_BITMAP) return nullptr;
    return static_cast<BITMAP*>(program.data[index].dat);
}

inline FONT* font_object(int index) { return static_cast<FONT*>(program.data[index].dat); }

// draw_sprite, or draw_sprite_h_flip when `mirrored`, with the same result to the pixel; between
// 8-bit memory bitmaps it works eight pixels at a time, as a crowded playfield needs.
void masked_draw(BITMAP* target, BITMAP* picture, int x, int y, bool mirrored);

// Masked drawing of object `index`; nothing for a missing picture.
inline void put_sprite(BITMAP* target, int index, int x, int y, bool mirrored = false) {
    BITMAP* b = sprite(index);
    if (b != nullptr) masked_draw(target, b, x, y, mirrored);
}

}  // namespace game
