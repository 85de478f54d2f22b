// screen.cpp -- the map view, offset and title lines, menu, scroll buttons, overview and the message band
#include "editor/screen.h"

#include "editor/controls.h"
#include "editor/objects.h"
#include "editor/state.h"
#include "level/geometry.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace editor {

namespace {

constexpr int text_x = 400;
constexpr int view_columns = 21;  // the 21st lies past the bitmap's edge and is clipped away
constexpr int view_rows = 12;
constexpr int zoom_x = 537;
constexpr int zoom_y = 140;
constexpr int note_y = 104;       // free band between "QUIT Editor" (82) and "SELECT Start Position" (120)
constexpr int note_bottom = 119;
constexpr int screen_right = 639;

// 34 spaces: wider than any offset line, so a shorter number leaves no stale digit behind.
constexpr const char* blank_line = "                                  ";

void offset_line(int y, const char* label, int value) {
    char line[40];
    std::snprintf(line, sizeof line, "%s=%d", label, value);
    textout_ex(screen, small_font(), blank_line, text_x, y, text_colour, 0);
    textout_ex(screen, small_font(), line, text_x, y, text_colour, 0);
}

void draw_cell(BITMAP* b, int32_t code, int px, int py) {
    if (code > level::obj::item_last)
        blit(bitmap_of(code), b, 0, 0, px, py, level::cell_px, level::cell_px);  // tiles are copied opaque
    else if (code >= 0)
        draw_sprite(b, bitmap_of(code), px, py + 2);  // items and markers sit two pixels low
}

void draw_enemies_at(BITMAP* b, int x, int y, int px, int py) {
    for (int i = 1; i <= model.ncount; ++i) {
        const level::Placement& n = model.nasty[i];
        if (n.type < 0 || n.type >= level::enemy_types) continue;
        BITMAP* sprite = bitmap_of(nme2[n.type]);
        if (n.x == x && n.y == y) draw_sprite(b, sprite, px, py);
        if (n.x2 == x && n.extra == y) draw_sprite_h_flip(b, sprite, px, py);
    }
}

bool fits_band(const char* text) { return text_x + text_length(small_font(), text) <= screen_right + 1; }

// `lead` then `keep` in `out`, cut to its size.
void compose(char (&out)[note_capacity], const char* lead, const char* keep) {
    std::size_t n = 0;
    for (const char* part : {lead, keep})
        for (; *part != '\0' && n + 1 < sizeof out; ++part) out[n++] = *part;
    out[n] = '\0';
}

// The longest head of `text` that ends where a word ends and fits with "..." after it; a head ending
// at a clause (",", ":" or ";") wins when it keeps at least half as much, as it reads as a whole.
bool cut_tail(const char* text, char (&out)[note_capacity]) {
    std::size_t word = 0, clause = 0;
    char head[note_capacity];
    for (std::size_t i = 1; text[i] != '\0' && i + 1 < sizeof head; ++i) {
        if (text[i] != ' ' || text[i - 1] == ' ') continue;
        std::size_t end = i;
        const bool at_clause = std::strchr(",:;", text[end - 1]) != nullptr;
        if (at_clause) --end;
        std::snprintf(head, sizeof head, "%.*s...", static_cast<int>(end), text);
        if (!fits_band(head)) break;
        word = end;
        if (at_clause) clause = end;
    }
    if (word == 0) return false;
    const std::size_t keep = 2 * clause >= word ? clause : word;
    std::snprintf(out, sizeof out, "%.*s...", static_cast<int>(keep), text);
    return true;
}

}  // namespace

void fit_note(const char* text, char (&out)[note_capacity]) {
    char work[note_capacity];
    compose(work, "", text);
    // A path leading the message shrinks to its file's name first: the reason after it matters more.
    const char* colon = std::strstr(work, ": ");
    const char* slash = static_cast<const char*>(std::memchr(work, '/', colon ? colon - work : 0));
    if (!fits_band(work) && slash) {
        const char* leaf = colon;
        while (leaf[-1] != '/') --leaf;
        char shorter[note_capacity];
        compose(shorter, ".../", leaf);
        compose(work, "", shorter);
    }
    for (const char* lead = "";;) {
        char whole[note_capacity];
        compose(whole, lead, work);
        if (fits_band(whole)) {
            compose(out, "", whole);
            return;
        }
        if (cut_tail(whole, out)) return;
        // Even the first word is too wide: leave it out and try again with the rest.
        const char* rest = std::strchr(whole, ' ');
        if (!rest) {
            compose(out, "...", "");
            return;
        }
        compose(work, "", rest + 1);
        lead = "...";
    }
}

void disp_scrn(const char* name) {
    char title[80];  // long names are cut here rather than written past the line
    std::snprintf(title, sizeof title, "Editing Level:%s", name);
    textout_ex(screen, small_font(), title, text_x, 28, text_colour, 0);
    for (const Control& c : controls) {
        if (c.text) textout_ex(screen, large_font(), c.text, c.x, c.y, text_colour, 0);
        if (c.arrow.first == 0) continue;
        const int halves[2][2] = {{c.arrow.first, c.x}, {c.arrow.second, c.x + level::cell_px}};
        for (const auto& [object, x] : halves) {
            if (c.arrow.mirrored)
                draw_sprite_h_flip(screen, bitmap_of(object), x, c.y);
            else
                draw_sprite(screen, bitmap_of(object), x, c.y);
        }
    }
}

Area label_area(const Control& c) {
    return {c.x, c.x + text_length(large_font(), c.text) - 1, c.y, c.y + text_height(large_font()) - 1};
}

void disp_submp(BITMAP* b) {
    clear(b);
    offset_line(0, "Xoffset", session.lxoff);
    offset_line(14, "Yoffset", session.lyoff);
    for (int c = 0; c < view_columns; ++c) {
        for (int r = 0; r < view_rows; ++r) {
            const int x = session.lxoff + c;
            const int y = session.lyoff + r;
            if (x >= level::map_size || y >= level::map_size) continue;
            draw_cell(b, model.map[x * level::map_size + y], level::cell_px * c, level::cell_px * r);
            draw_enemies_at(b, x, y, level::cell_px * c, level::cell_px * r);
        }
    }
    blit(b, screen, 0, 0, 0, 0, 320, 200);
    disp_zoom();
}

void disp_zoom() {
    clear(program.s2);
    for (int x = 0; x < level::map_size; ++x)
        for (int y = 0; y < level::map_size; ++y)
            if (model.map[x * level::map_size + y] != level::empty) putpixel(program.s2, x, y, dot_colour);
    blit(program.s2, screen, 0, 0, zoom_x, zoom_y, level::map_size, level::map_size);
}

void show_note(const char* text) {
    char line[note_capacity];
    fit_note(text, line);
    clear_note();
    textout_ex(screen, small_font(), line, text_x, note_y, text_colour, 0);
    display.note_shown = true;
}

void clear_note() {
    rectfill(screen, text_x, note_y, screen_right, note_bottom, background_colour);
    display.note_shown = false;
}

}  // namespace editor
