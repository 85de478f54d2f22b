// screen.h -- the editor's screen outside the pickers: map view, offset and title lines, menu, buttons, overview
#pragma once

#include <allegro.h>

namespace editor {

// Title line, the eight menu entries and the four scroll buttons, straight onto the screen.
void disp_scrn(const char* name);

// Offset lines onto the screen, the map view built in `b` and copied to (0, 0), then the overview.
void disp_submp(BITMAP* b);

// The overview map at (537, 140): a dot in colour 255 for every cell that is not empty.
void disp_zoom();

// A one-line message in the band between "QUIT Editor" and "SELECT Start Position", cut to fit.
void show_note(const char* text);
// Blanks that band again.
void clear_note();

}  // namespace editor
