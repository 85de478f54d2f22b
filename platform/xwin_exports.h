// xwin_exports.h -- the library's X11 driver functions that it exports but leaves out of its public headers
#pragma once

#include <allegro.h>
#include <xalleg.h>

extern "C" {
// The lock around the driver's X11 calls.
void _xwin_lock(BITMAP* bmp);
void _xwin_unlock(BITMAP* bmp);
// Sends a rectangle of the driver's screen picture to the window.
void _xwin_update_screen(int x, int y, int w, int h);
// What the background thread does each round: sends pending output, then reads and handles events.
void _xwin_handle_input(void);
}
