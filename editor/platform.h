// platform.h -- the editor's edge to the pointer, keys, title and pause; Allegro in the program, a recorder in tests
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

// The editing keys, read beside the mouse: each press is one key, however long it is held.
enum class Key { none, undo, redo, test_play };

// The next editing key pressed since the last call (oldest first), or none.
Key next_key();

// Forgets the keys pressed so far and which are held: the game had the keyboard meanwhile.
void forget_keys();

// The window's title.
void set_title(const char* title);

// True once the program has been asked to end (a signal): a long wait gives up at once.
bool ending_requested();

}  // namespace editor::editor_edge
