// screen.h -- the editor's screen outside the pickers: map view, offset and title lines, menu, buttons, overview
#pragma once

#include "editor/controls.h"

#include <allegro.h>

namespace editor {

// Title line, the eight menu entries and the four scroll buttons, straight onto the screen.
void disp_scrn(const char* name);

// Where a menu entry's text is drawn: from its origin, as wide and as high as the large font draws it.
Area label_area(const Control& c);

// Offset lines onto the screen, the map view built in `b` and copied to (0, 0), then the overview.
void disp_submp(BITMAP* b);

// The overview map at (537, 140): a dot in colour 255 for every cell that is not empty.
void disp_zoom();

// Room for the band's text: more than fits in the band's 240 pixels, so the cut is by width, not here.
constexpr int note_capacity = 384;

// What the band shows of `text`: all of it when it fits, else whole words with "..." where some are left
// out (a leading path shrinks to its file's name first). Standard error gets the whole line instead.
void fit_note(const char* text, char (&out)[note_capacity]);

// A one-line message in the band between "QUIT Editor" and "SELECT Start Position", fitted as above.
void show_note(const char* text);
// Blanks that band again.
void clear_note();

}  // namespace editor
