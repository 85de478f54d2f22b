// controls.h -- the editor's controls as one table: what each shows where, the area that answers, what it does
#pragma once

#include <array>

namespace editor {

constexpr int left_button = 1;   // bit 0 of mouse_b
constexpr int right_button = 2;  // bit 1

// Inclusive pointer ranges.
struct Area {
    int x0, x1, y0, y1;
};

// A scroll button's picture: two 16-pixel tiles side by side; the left arrow is the right one mirrored.
struct Arrow {
    int first = 0, second = 0;  // data-file objects, drawn at x and x + 16; 0: no arrow
    bool mirrored = false;
};

struct Control {
    const char* text;  // a menu entry's text, drawn at (x, y) in the large font; nullptr: none
    Arrow arrow;       // a scroll button's picture, drawn from (x, y)
    int x, y;
    int button;
    Area hit;                       // not the picture's outline: a menu entry answers on its first 29 or 49 pixels
    void (*run)(const char* name);  // checks its own further condition
};

// Every control, in the order a command pass tests them: the eight menu entries, the four scroll
// buttons, the map view's right-button commands, the picker area, then the map view's left-button ones.
extern const std::array<Control, 17> controls;

}  // namespace editor
