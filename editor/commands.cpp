// commands.cpp -- chk_action: the editor's 18 mouse commands in their fixed order
#include "editor/commands.h"

#include "editor/level_io.h"
#include "editor/objects.h"
#include "editor/pickers.h"
#include "editor/platform.h"
#include "editor/screen.h"
#include "editor/state.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace editor {

namespace {

constexpr int left_button = 1;
constexpr int right_button = 2;

// Inclusive pointer ranges.
struct Area {
    int x0, x1, y0, y1;
};

struct Command {
    int button;
    Area area;
    void (*run)(const char* name);  // checks its own further condition
};

// The map cell under the pointer: the view plus the strips x 320..324 and y 192..199.
struct Cell {
    int x, y;
};

Cell cell_under_pointer() { return {lxoff + mouse_x / 16, lyoff + mouse_y / 16}; }

bool in_map(Cell c) { return c.x >= 0 && c.x < level::map_size && c.y >= 0 && c.y < level::map_size; }

// Reports a failed save or reload on the screen and on standard error; the model is left as it was.
void report(const level::Status& status, const char* name) {
    std::fprintf(stderr, "%s\n", status.text);
    // The band is narrow: drop the file name the message starts with, it is on the title line.
    const char* text = status.text;
    const std::size_t n = std::strlen(name);
    if (std::strncmp(text, name, n) == 0 && std::strncmp(text + n, ": ", 2) == 0) text += n + 2;
    platform::show_mouse(nullptr);
    show_note(text);
    platform::show_mouse(screen);
}

void dismiss_note() {
    if (!note_shown) return;
    platform::show_mouse(nullptr);
    clear_note();
    platform::show_mouse(screen);
}

void set_mode(int mode, const char* name) {
    if (edstatus == mode) return;  // so a held entry does not repeat
    edstatus = mode;
    full_redraw(name);
}

void place_tiles(const char* name) { set_mode(1, name); }
void place_items(const char* name) { set_mode(2, name); }
void place_enemies(const char* name) { set_mode(3, name); }

void select_start(const char*) {
    tmouse = level::obj::start_marker;
    platform::show_mouse(nullptr);
    platform::set_mouse_sprite(bitmap_of(level::obj::start_marker));
    platform::set_mouse_sprite_focus(0, 0);
    platform::show_mouse(screen);
}

void save(const char* name) {
    const level::Status status = svelevl(name);
    if (!status.ok)
        report(status, name);
    else
        dismiss_note();
}

void reload(const char* name) {
    const level::Status status = loadlevl(name);
    if (!status.ok) {
        report(status, name);
        return;
    }
    dismiss_note();
    view_redraw();
}

void reset_cursor(const char*) {
    platform::show_mouse(nullptr);
    platform::set_mouse_sprite(nullptr);
    platform::show_mouse(screen);
}

void quit(const char*) { tend = 1; }

void scroll_left(const char*) {
    if (lxoff <= 0) return;
    --lxoff;
    view_redraw();
}

void scroll_right(const char*) {
    if (lxoff >= max_lxoff) return;
    ++lxoff;
    view_redraw();
}

void scroll_up(const char*) {
    if (lyoff <= 0) return;
    --lyoff;
    view_redraw();
}

void scroll_down(const char*) {
    if (lyoff >= max_lyoff) return;
    ++lyoff;
    view_redraw();
}

void remove_enemies(const char*) {
    if (edstatus != 3) return;
    const Cell c = cell_under_pointer();
    for (int i = 1; i <= ncount; ++i) {
        const level::Placement& n = nasty[i];
        if ((n.x == c.x && n.y == c.y) || (n.x2 == c.x && n.extra == c.y)) nasty[i] = level::Placement{};
    }
    view_redraw();
}

void erase_cell(const char*) {
    const Cell c = cell_under_pointer();
    if (!in_map(c)) return;
    level[c.x * level::map_size + c.y] = level::empty;
    view_redraw();
}

void pick(const char*) {
    switch (edstatus) {
    case 1: grab_tile(); break;
    case 2: grab_power(); break;
    case 3: grab_nme(); break;
    default: break;
    }
}

// First click: a new slot with the start end; second click: the other end, on the start row.
void place_enemy(const char*) {
    if (tmouse == 0 || edstatus != 3) return;
    const Cell c = cell_under_pointer();
    if (!in_map(c)) return;
    if (nstatus == 0) {
        if (ncount >= level::max_ncount) return;  // every slot handed out: nothing more fits
        nstatus = 1;
        ++ncount;
        nasty[ncount] = {subntype, c.x, c.y, level::empty, level::empty};
    } else {
        nasty[ncount].x2 = c.x;
        nasty[ncount].extra = nasty[ncount].y;
        nstatus = 0;
    }
    view_redraw();
}

void write_cell(const char*) {
    if (tmouse == 0 || edstatus == 3) return;
    const Cell c = cell_under_pointer();
    if (!in_map(c)) return;
    level[c.x * level::map_size + c.y] = tmouse;
    view_redraw();
}

constexpr Area edit_area{0, 324, 0, 199};
constexpr Area picker_area{0, 639, 251, 479};

// Every command whose button and area match runs, in this order, whatever an earlier one did.
constexpr std::array<Command, 17> commands = {{
    {left_button, {401, 429, 146, 164}, place_tiles},
    {left_button, {401, 429, 171, 184}, place_items},
    {left_button, {401, 429, 196, 219}, place_enemies},
    {left_button, {401, 429, 121, 131}, select_start},
    {left_button, {401, 429, 43, 60}, save},
    {left_button, {401, 429, 63, 80}, reload},
    {left_button, {401, 449, 221, 249}, reset_cursor},
    {left_button, {401, 429, 83, 100}, quit},
    {left_button, {1, 15, 210, 226}, scroll_left},
    {left_button, {300, 316, 210, 226}, scroll_right},
    {left_button, {330, 346, 1, 16}, scroll_up},
    {left_button, {330, 346, 169, 183}, scroll_down},
    {right_button, edit_area, remove_enemies},
    {right_button, edit_area, erase_cell},
    {left_button, picker_area, pick},
    {left_button, edit_area, place_enemy},
    {left_button, edit_area, write_cell},
}};

// Reads the pointer afresh: the library moves it while a pass runs.
bool applies(const Command& c) {
    return (mouse_b & c.button) && mouse_x >= c.area.x0 && mouse_x <= c.area.x1 && mouse_y >= c.area.y0 &&
           mouse_y <= c.area.y1;
}

}  // namespace

void full_redraw(const char* name) {
    platform::show_mouse(nullptr);
    clear_to_color(screen, background_colour);
    note_shown = 0;
    switch (edstatus) {
    case 1: shw_tiles(); break;
    case 2: shw_powers(); break;
    case 3: shw_nmes(); break;
    default: break;
    }
    disp_submp(s);
    disp_scrn(name);
    platform::show_mouse(screen);
}

void view_redraw() {
    platform::show_mouse(nullptr);
    disp_submp(s);
    platform::show_mouse(screen);
}

void chk_action(const char* name) {
    for (const Command& c : commands)
        if (applies(c)) c.run(name);
    platform::rest(100);
}

}  // namespace editor
