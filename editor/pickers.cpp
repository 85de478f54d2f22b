// pickers.cpp -- the three pickers: grids drawn from (0, 250) with their hit tables, and picking
#include "editor/pickers.h"

#include "editor/objects.h"
#include "editor/platform.h"
#include "editor/pointer_hidden.h"
#include "editor/state.h"
#include "level/geometry.h"
#include "level/item_types.h"

#include <array>
#include <span>

namespace editor {

namespace {

constexpr int grid_top = 250;

// A grid filled row by row from the left; the next row starts once x has passed the limit.
struct Grid {
    int pitch, limit, size;  // size: the hit square's side
    int x = 0, y = grid_top;
    Rect place() {
        const Rect r{x, y, x + size, y + size};
        x += pitch;
        if (x > limit) {
            x = 0;
            y += pitch;
        }
        return r;
    }
};

// The power-ups' legend: each item's picture at (x, y), its effect's name below it.
struct Legend {
    int item, x, y;
    bool labelled;  // false: the sprite shares the label of the entry before it
};

constexpr std::array<Legend, 9> legend = {{
    {147, 60, 350, true},
    {153, 60, 380, true},
    {145, 60, 410, true},
    {162, 60, 440, true},
    {164, 260, 350, true},
    {151, 260, 380, true},
    {152, 260, 410, true},
    {154, 280, 410, false},
    {172, 260, 440, true},
}};

constexpr int tile_count = level::obj::tile_last - level::obj::tile_first + 1;  // 336
constexpr int item_count = 35;                                                  // 139..173

// Strictly inside: the square's top and left lines and the gaps between squares pick nothing.
bool hit(const Rect& r, int px, int py) {
    return r.left < px && px < r.right && r.top < py && py < r.bottom;
}

// Index of the filled entry under the pointer, or -1.
int find_hit(std::span<const Rect> table) {
    const editor_edge::Pointer p = editor_edge::pointer();
    const int px = p.x;
    const int py = p.y;
    int found = -1;
    for (int i = 0; i < static_cast<int>(table.size()); ++i)
        if (hit(table[i], px, py)) found = i;
    return found;
}

// The pointer takes the picked object's picture, hot spot at its top-left pixel.
void pointer_to(int object) {
    editor_edge::set_mouse_sprite(bitmap_of(object));
    editor_edge::set_mouse_sprite_focus(0, 0);
}

}  // namespace

void shw_tiles() {
    Grid grid{17, 620, level::cell_px};
    for (int i = 0; i < tile_count; ++i) {
        const Rect r = grid.place();
        blit(bitmap_of(level::obj::tile_first + i), screen, 0, 0, r.left, r.top, level::cell_px, level::cell_px);
        display.tile[i] = r;
    }
}

void shw_powers() {
    Grid grid{20, 620, level::cell_px};
    for (int i = 0; i < item_count; ++i) {
        const Rect r = grid.place();
        draw_sprite(screen, bitmap_of(level::obj::item_first + i), r.left, r.top);
        display.pwr[i] = r;
    }
    for (const Legend& l : legend) {
        draw_sprite(screen, bitmap_of(l.item), l.x, l.y);
        if (!l.labelled) continue;
        const char* label = level::effect_name(level::item_effect(l.item));
        textout_ex(screen, small_font(), label, l.x, l.y + 16, text_colour, 0);
    }
}

void shw_nmes() {
    Grid grid{64, 580, 32};
    for (int t = 0; t < level::enemy_types; ++t) {
        const Rect r = grid.place();
        draw_sprite(screen, bitmap_of(nme2[t]), r.left, r.top);
        display.nme[t] = r;
    }
}

void grab_tile() {
    const int i = find_hit(std::span(display.tile).first(tile_count));
    if (i < 0) return;
    const PointerHidden hidden;
    session.tmouse = level::obj::tile_first + i;
    pointer_to(session.tmouse);
}

void grab_power() {
    const int i = find_hit(std::span(display.pwr).first(item_count));
    if (i < 0) return;
    const PointerHidden hidden;
    session.tmouse = level::obj::item_first + i;
    pointer_to(session.tmouse);
}

void grab_nme() {
    const int i = find_hit(std::span(display.nme).first(level::enemy_types));
    if (i < 0) return;
    const PointerHidden hidden;
    session.subntype = i;
    session.tmouse = nme2[i];
    pointer_to(session.tmouse);
}

}  // namespace editor
