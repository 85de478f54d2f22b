// window.h -- what the desktop shows of a program's window: its title, its icon, its close button
#pragma once

#include <allegro.h>

namespace platform {

void set_title(const char* title);

// The window's icon, drawn from an 8-bit sprite (colour 0 transparent) in `palette`: the sprite
// centred on 32 x 32 and, doubled, on 64 x 64.
void set_icon(const BITMAP& sprite, const RGB* palette);

// True once the window's close button was pressed; the library reports it on its own thread.
bool close_requested();

// Starts listening for the close button; the programs act on close_requested() in their main flow.
void watch_close_button();

}  // namespace platform
