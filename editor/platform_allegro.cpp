// platform_allegro.cpp -- the program's platform edge: the pointer drawn over the native picture, the pause
#include "editor/platform.h"

#include "editor/state.h"
#include "level/timing.h"
#include "platform/display.h"
#include "platform/ending.h"
#include "platform/input_pump.h"
#include "platform/window.h"

#include <algorithm>
#include <array>
#include <atomic>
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

// The editing keys as the input thread sees them pressed, for the main flow to take: a queue with one
// writer (whichever thread reads the window's input, one at a time) and one reader.
std::array<std::atomic<Key>, 16> pressed{};
std::atomic<unsigned> pressed_in{0}, pressed_out{0};
std::array<bool, 128> held{};  // scancodes seen down, so the keyboard's own repeat is no new press
std::atomic<bool> forget{false};

bool either(int a, int b) { return key[a] || key[b]; }

// Runs on the thread that reads the window's input, for every key going down or up.
void key_event(int scancode) {
    if (forget.exchange(false)) held.fill(false);
    const int k = scancode & 0x7f;
    if (scancode & 0x80) {
        held[k] = false;
        return;
    }
    if (held[k]) return;
    held[k] = true;
    const bool ctrl = either(KEY_LCONTROL, KEY_RCONTROL);
    const bool shift = either(KEY_LSHIFT, KEY_RSHIFT);
    Key action = Key::none;
    if (ctrl && k == KEY_Z)
        action = shift ? Key::redo : Key::undo;
    else if (ctrl && k == KEY_Y)
        action = Key::redo;
    else if (!ctrl && k == KEY_F5)
        action = Key::test_play;
    const unsigned in = pressed_in;
    if (action == Key::none || in - pressed_out >= pressed.size()) return;  // a full queue drops the key
    pressed[in % pressed.size()] = action;
    pressed_in = in + 1;
}
END_OF_FUNCTION(key_event)

}  // namespace

Key next_key() {
    if (!keyboard_lowlevel_callback) keyboard_lowlevel_callback = key_event;  // the first pass starts listening
    const unsigned out = pressed_out;
    if (out == pressed_in) return Key::none;
    const Key k = pressed[out % pressed.size()];
    pressed_out = out + 1;
    return k;
}

void forget_keys() {
    forget = true;
    pressed_out = pressed_in.load();
}

void set_title(const char* title) { ::platform::set_title(title); }

bool ending_requested() { return ::platform::ending_requested() != 0; }

void rest(int ms) {
    // The pause sleeps until input arrives or the pause ends, the library's background thread held, so an
    // idle editor wakes ten times a second and no more. The picture and the pointer are presented at
    // most once a display frame, so the pointer follows the mouse smoothly.
    using clock = std::chrono::steady_clock;
    constexpr auto frame = std::chrono::microseconds(1'000'000 / level::retrace_hz);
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
