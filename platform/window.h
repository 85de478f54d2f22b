// window.h -- what the desktop shows of a program's window: its title, its icon, its close button
#pragma once

#include <allegro.h>

namespace platform {

void set_title(const char* title);

// Names the program in every window the library makes from now on (WM_CLASS), so that the desktop
// groups its windows under its own entry. Call before the graphics mode is set.
void set_class(const char* name);

// The desktop's work area from the window manager (_NET_WORKAREA of the current desktop); false,
// leaving `w` and `h` alone, where none is published.
bool work_area(int& w, int& h);

// The window's icon, drawn from an 8-bit sprite (colour 0 transparent) in `palette`: the sprite
// centred on 32 x 32 and, doubled, on 64 x 64.
void set_icon(const BITMAP& sprite, const RGB* palette);

// True once the window's close button was pressed; the library reports it on its own thread.
bool close_requested();

// True once after the window has lost the keyboard focus (since watch_focus).
bool focus_lost();

// Starts listening for the window's loss of the keyboard focus.
void watch_focus();

// Starts listening for the close button; the programs act on close_requested() in their main flow.
void watch_close_button();

}  // namespace platform
