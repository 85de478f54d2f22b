// platform_allegro.cpp -- the program's platform edge: the pointer drawn over the native picture, the pause
#include "editor/platform.h"

#include "editor/state.h"
#include "platform/display.h"
#include "platform/ending.h"
#include "platform/input_pump.h"
#include "platform/window.h"

#include <algorithm>
#include <chrono>

namespace editor::editor_edge {

namespace {

bool shown = false;           // the pointer, as show_mouse(screen) / show_mouse(nullptr) left it
BITMAP* picture = nullptr;    // nullptr: the library's standard arrow
int focus_x = 1, focus_y = 1;
bool changed = true;          // the screen or the pointer's picture changed since the last present
::platform::Point shown_at{-1, -1};
bool shown_inside = false;    // whether the mouse was over the window at the last present

void present_now(::platform::Point at, bool inside) {
    // Like the library's own pointer, it is not drawn while the mouse is outside the window.
    if (!shown || !inside) {
        ::platform::present();
    } else {
        const BITMAP* sprite = picture ? picture : mouse_sprite;
        const ::platform::Pointer p{sprite, at.x - focus_x, at.y - focus_y};
        ::platform::present(&p);
    }
    shown_at = at;
    shown_inside = inside;
    changed = false;
}

}  // namespace

void rest(int ms) {
    // The pause sleeps until input arrives or the pause ends, the library's background thread held, so an
    // idle editor wakes ten times a second and no more. The picture and the pointer are presented at
    // most once a display frame, so the pointer follows the mouse smoothly.
    using clock = std::chrono::steady_clock;
    constexpr auto frame = std::chrono::microseconds(1'000'000 / 70);
    const auto end = clock::now() + std::chrono::milliseconds(ms);
    auto next_present = clock::time_point::min();
    ::platform::InputPump input;
    for (;;) {
        ::platform::end_if_requested();  // between passes: the model is whole here
        if (::platform::close_requested()) session.tend = 1;  // the window's close button is "QUIT Editor"
        const ::platform::Point at = ::platform::pointer_position();
        const bool inside = mouse_on_screen();
        bool due = changed || inside != shown_inside || at.x != shown_at.x || at.y != shown_at.y;
        const auto now = clock::now();
        if (due && now >= next_present) {
            present_now(at, inside);
            next_present = now + frame;
            due = false;
        }
        if (now >= end) break;
        input.wait(due ? std::min(next_present, end) : end);
    }
}

void show_mouse(BITMAP* bitmap) {
    shown = bitmap != nullptr;
    changed = true;
}

void set_mouse_sprite(BITMAP* sprite) {
    picture = sprite;
    changed = true;
}

void set_mouse_sprite_focus(int x, int y) {
    focus_x = x;
    focus_y = y;
    changed = true;
}

Pointer pointer() {
    const ::platform::Point at = ::platform::pointer_position();
    return {at.x, at.y, mouse_b};
}

}  // namespace editor::editor_edge
