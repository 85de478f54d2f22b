// platform.h -- the editor's edge to the pointer and the pause; Allegro in the program, a recorder in tests
#pragma once

#include <allegro.h>

// Headless there is no timer, and the pointer and rest() need one: tests link a recording version.
namespace editor::editor_edge {

// Pauses the command loop for `ms` milliseconds.
void rest(int ms);

// Shows the pointer on `bitmap`, or hides it with nullptr.
void show_mouse(BITMAP* bitmap);

// Makes `sprite` the pointer's picture; nullptr brings back the library's standard arrow.
void set_mouse_sprite(BITMAP* sprite);

// Puts the pointer's hot spot at (x, y) of its picture.
void set_mouse_sprite_focus(int x, int y);

// Where the pointer is, in the editor's own 640 x 480 pixels whatever the window's scale, and which
// buttons are held (bit 0 left, bit 1 right).
struct Pointer {
    int x, y, buttons;
};
Pointer pointer();

}  // namespace editor::editor_edge
