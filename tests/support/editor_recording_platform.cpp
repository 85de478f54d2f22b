// editor_recording_platform.cpp -- the recording implementation of editor/platform.h that headless tests link
#include "tests/support/editor_recording_platform.h"

#include "editor/platform.h"

#include <cstdint>

namespace editor::recording {

// Every edge call except next_key, forget_keys, set_title, ending_requested and pointer adds one
// entry here, in call order.
std::vector<Event> log;
int changes_while_shown = 0;
std::deque<editor_edge::Key> keys;
std::string title;

namespace {

bool shown = false;
uint64_t shown_hash = 0;

// FNV-1a over the screen's pixels: tells whether anything was drawn since the pointer was shown.
uint64_t screen_hash() {
    // These are 64-bit FNV-1a's offset basis and prime; each line[y][x] is read as one byte per
    // pixel, as on an 8-bit screen.
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < screen->h; ++y)
        for (int x = 0; x < screen->w; ++x) h = (h ^ screen->line[y][x]) * 1099511628211ull;
    return h;
}

// shown_hash is not refreshed here, so one stray drawing is counted again by each later call until
// the pointer is hidden or shown anew.
void check_untouched() {
    if (shown && screen_hash() != shown_hash) ++changes_while_shown;
}

}  // namespace

void reset() {
    log.clear();
    keys.clear();
    changes_while_shown = 0;
    // The title and shown_hash are kept; shown_hash is set again by the next show.
    shown = false;
}

int count(Call call) {
    int n = 0;
    for (const Event& e : log) n += e.call == call;
    return n;
}

BITMAP* pointer_sprite() {
    for (auto it = log.rbegin(); it != log.rend(); ++it)
        if (it->call == Call::sprite) return it->bitmap;
    return nullptr;
}

}  // namespace editor::recording

namespace editor::editor_edge {

using namespace editor::recording;

void rest(int ms) {
    check_untouched();
    log.push_back({Call::rest, ms});
}

void show_mouse(BITMAP* bitmap) {
    check_untouched();
    if (bitmap) {
        log.push_back({Call::show, 0, 0, bitmap});
        shown = true;
        shown_hash = screen_hash();
    } else {
        log.push_back({Call::hide});
        shown = false;
    }
}

void set_mouse_sprite(BITMAP* sprite) {
    check_untouched();
    // A sprite change while shown counts even when the screen is unchanged, on top of any count
    // check_untouched has just made.
    if (shown) ++changes_while_shown;
    log.push_back({Call::sprite, 0, 0, sprite});
}

// The focus is not checked against the screen hash, only against the pointer being shown.
void set_mouse_sprite_focus(int x, int y) {
    if (shown) ++changes_while_shown;
    log.push_back({Call::focus, x, y});
}

Key next_key() {
    // With no key queued, each pass gets Key::none.
    if (keys.empty()) return Key::none;
    const Key k = keys.front();
    keys.pop_front();
    return k;
}

void forget_keys() { keys.clear(); }

void set_title(const char* text) { title = text; }

bool ending_requested() { return false; }

// Tests set the library's own pointer variables, in native pixels.
Pointer pointer() { return {mouse_x, mouse_y, mouse_b}; }

}  // namespace editor::editor_edge
