// commands.cpp -- chk_action: the editor's 17 mouse commands in their fixed order, then the pause
#include "editor/commands.h"

#include "editor/controls.h"
#include "editor/edits.h"
#include "editor/level_io.h"
#include "editor/objects.h"
#include "editor/pickers.h"
#include "editor/platform.h"
#include "editor/pointer_hidden.h"
#include "editor/screen.h"
#include "editor/state.h"
#include "level/checks.h"
#include "level/geometry.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace editor {

namespace {

// The map cell under the pointer: the view plus the strips x 320..324 and y 192..199.
struct Cell {
    int x, y;
};

Cell cell_under_pointer() {
    const editor_edge::Pointer p = editor_edge::pointer();
    return {session.lxoff + p.x / level::cell_px, session.lyoff + p.y / level::cell_px};
}

bool in_map(Cell c) { return c.x >= 0 && c.x < level::map_size && c.y >= 0 && c.y < level::map_size; }

// Reports a failed save or reload on the screen and on standard error; the model is left as it was.
void report(const level::Status& status, const char* name) {
    std::fprintf(stderr, "%s\n", status.text.c_str());
    // The band is narrow: drop the file name the message starts with, it is on the title line.
    const char* text = status.text.c_str();
    const std::size_t n = std::strlen(name);
    if (std::strncmp(text, name, n) == 0 && std::strncmp(text + n, ": ", 2) == 0) text += n + 2;
    const PointerHidden hidden;
    show_note(text);
}

void dismiss_note() {
    if (!display.note_shown) return;
    const PointerHidden hidden;
    clear_note();
}

void set_mode(Mode mode, const char* name) {
    if (session.edstatus == mode) return;  // so a held entry does not repeat
    session.edstatus = mode;
    full_redraw(name);
}

void place_tiles(const char* name) { set_mode(Mode::tiles, name); }
void place_items(const char* name) { set_mode(Mode::items, name); }
void place_enemies(const char* name) { set_mode(Mode::enemies, name); }

void select_start(const char*) {
    session.tmouse = level::obj::start_marker;
    const PointerHidden hidden;
    editor_edge::set_mouse_sprite(bitmap_of(level::obj::start_marker));
    editor_edge::set_mouse_sprite_focus(0, 0);
}

void save(const char* name) {
    const level::Status status = svelevl(name);
    if (!status.ok) {
        report(status, name);
        return;
    }
    note_saved(name, program.lve_fle);
    // The level's faults where it is made: the first in the band and, whole, on standard error (a new
    // level has a hundred findings; lvtool check lists them all).
    const std::vector<level::Finding> findings = level::check_level(program.lve_fle);
    if (findings.empty()) {
        dismiss_note();
        return;
    }
    const level::Finding& first = findings.front();
    std::fprintf(stderr, "dorpel: %s: saved; %s%s", name, first.severity == level::Severity::warning ? "warning: " : "",
                 first.text.c_str());
    if (findings.size() > 1) std::fprintf(stderr, " (and %zu more: lvtool check lists them)", findings.size() - 1);
    std::fputc('\n', stderr);
    char text[note_capacity];
    std::snprintf(text, sizeof text, "saved; %s", level::headline(findings.front().check));
    const PointerHidden hidden;
    show_note(text);
}

void reload(const char* name) {
    const level::Status status = loadlevl(name);
    if (!status.ok) {
        report(status, name);
        return;
    }
    session.nstatus = 0;  // the pending record went with the old model: the next click starts a new enemy
    dismiss_note();
    view_redraw();
    begin_history(name);
}

void reset_cursor(const char*) {
    const PointerHidden hidden;
    editor_edge::set_mouse_sprite(nullptr);
}

void quit(const char*) { session.tend = 1; }

void scroll_left(const char*) {
    if (session.lxoff <= 0) return;
    --session.lxoff;
    view_redraw();
}

void scroll_right(const char*) {
    if (session.lxoff >= max_lxoff) return;
    ++session.lxoff;
    view_redraw();
}

void scroll_up(const char*) {
    if (session.lyoff <= 0) return;
    --session.lyoff;
    view_redraw();
}

void scroll_down(const char*) {
    if (session.lyoff >= max_lyoff) return;
    ++session.lyoff;
    view_redraw();
}

void remove_enemies(const char*) {
    if (session.edstatus != Mode::enemies) return;
    const Cell c = cell_under_pointer();
    for (int i = 1; i <= model.ncount; ++i) {
        const level::Placement& n = model.nasty[i];
        if ((n.x == c.x && n.y == c.y) || (n.x2 == c.x && n.extra == c.y)) model.nasty[i] = level::Placement{};
    }
    note_edit(StepKind::edit);
    view_redraw();
}

void erase_cell(const char*) {
    const Cell c = cell_under_pointer();
    if (!in_map(c)) return;
    model.map[c.x * level::map_size + c.y] = level::empty;
    note_edit(StepKind::edit);
    view_redraw();
}

void pick(const char*) {
    switch (session.edstatus) {
    case Mode::tiles: grab_tile(); break;
    case Mode::items: grab_power(); break;
    case Mode::enemies: grab_nme(); break;
    }
}

// First click: a new slot with the start end; second click: the other end, on the start row.
// A press lasts several passes, so each step waits for the button to have been released.
void place_enemy(const char*) {
    if (session.tmouse == 0 || session.edstatus != Mode::enemies || !session.released) return;
    const Cell c = cell_under_pointer();
    if (!in_map(c)) return;
    if (session.nstatus == 0) {
        if (model.ncount >= level::max_ncount) return;  // every slot handed out: nothing more fits
        session.nstatus = 1;
        ++model.ncount;
        model.nasty[model.ncount] = {session.subntype, c.x, c.y, level::empty, level::empty};
        note_edit(StepKind::enemy_start);
    } else {
        model.nasty[model.ncount].x2 = c.x;
        model.nasty[model.ncount].extra = model.nasty[model.ncount].y;
        session.nstatus = 0;
        note_edit(StepKind::enemy_end);
    }
    session.released = false;
    view_redraw();
}

void write_cell(const char*) {
    if (session.tmouse == 0 || session.edstatus == Mode::enemies) return;
    const Cell c = cell_under_pointer();
    if (!in_map(c)) return;
    model.map[c.x * level::map_size + c.y] = session.tmouse;
    note_edit(StepKind::edit);
    view_redraw();
}

constexpr Area edit_area{0, 324, 0, 199};
constexpr Area picker_area{0, 639, 251, 479};

bool inside(const Area& a, const editor_edge::Pointer& p) { return p.x >= a.x0 && p.x <= a.x1 && p.y >= a.y0 && p.y <= a.y1; }

// Reads the pointer afresh: the library moves it while a pass runs. A menu entry also answers
// anywhere on its drawn text, beyond the area it always had.
bool applies(const Control& c) {
    const editor_edge::Pointer p = editor_edge::pointer();
    if (!(p.buttons & c.button)) return false;
    return inside(c.hit, p) || (c.text && inside(label_area(c), p));
}

}  // namespace

// Every control whose button and area match runs, in this order, whatever an earlier one did.
const std::array<Control, 17> controls = {{
    {"PLACE Tiles", {}, 400, 145, left_button, {401, 429, 146, 164}, place_tiles},
    {"PLACE Items", {}, 400, 170, left_button, {401, 429, 171, 184}, place_items},
    {"PLACE Enemies", {}, 400, 195, left_button, {401, 429, 196, 219}, place_enemies},
    {"SELECT Start Position", {}, 400, 120, left_button, {401, 429, 121, 131}, select_start},
    {"SAVE Level", {}, 400, 42, left_button, {401, 429, 43, 60}, save},
    {"RE-LOAD Level", {}, 400, 62, left_button, {401, 429, 63, 80}, reload},
    {"RESET Cursor", {}, 400, 220, left_button, {401, 449, 221, 249}, reset_cursor},
    {"QUIT Editor", {}, 400, 82, left_button, {401, 429, 83, 100}, quit},
    {nullptr, {level::obj::arrow_side_b, level::obj::arrow_side_a, true}, 0, 210, left_button, {1, 15, 210, 226},
     scroll_left},
    {nullptr, {level::obj::arrow_side_a, level::obj::arrow_side_b, false}, 300, 210, left_button,
     {300, 316, 210, 226}, scroll_right},
    {nullptr, {level::obj::arrow_up_a, level::obj::arrow_up_b, false}, 330, 0, left_button, {330, 346, 1, 16},
     scroll_up},
    // The area begins nine pixels above the picture.
    {nullptr, {level::obj::arrow_down_a, level::obj::arrow_down_b, false}, 330, 178, left_button,
     {330, 346, 169, 183}, scroll_down},
    {nullptr, {}, 0, 0, right_button, edit_area, remove_enemies},
    {nullptr, {}, 0, 0, right_button, edit_area, erase_cell},
    {nullptr, {}, 0, 0, left_button, picker_area, pick},
    {nullptr, {}, 0, 0, left_button, edit_area, place_enemy},
    {nullptr, {}, 0, 0, left_button, edit_area, write_cell},
}};

void full_redraw(const char* name) {
    const PointerHidden hidden;
    clear_to_color(screen, background_colour);
    display.note_shown = false;
    switch (session.edstatus) {
    case Mode::tiles: shw_tiles(); break;
    case Mode::items: shw_powers(); break;
    case Mode::enemies: shw_nmes(); break;
    }
    disp_submp(program.s);
    disp_scrn(name);
}

void view_redraw() {
    const PointerHidden hidden;
    disp_submp(program.s);
}

void chk_action(const char* name) {
    if (!(editor_edge::pointer().buttons & left_button)) session.released = true;
    for (const Control& c : controls) {
        if (!applies(c)) continue;
        if (c.text) {
            // One press is one menu action, however many passes it lasts.
            if (!session.released) continue;
            session.released = false;
        }
        c.run(name);
    }
    record_edits(name, editor_edge::pointer().buttons == 0);
    for (editor_edge::Key k; (k = editor_edge::next_key()) != editor_edge::Key::none;) run_key(k, name);
    editor_edge::rest(100);
}

}  // namespace editor
