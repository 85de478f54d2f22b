// layout.h -- where the native picture goes: the window's or screen's size, the scale and the offset
#pragma once

#include "platform/options.h"

namespace platform {

struct Layout {
    int width = 0, height = 0;   // the window, or the whole screen in full screen
    int scale = 1;               // every native pixel is a scale x scale block
    int x = 0, y = 0;            // where the picture's top left corner lies in it
    bool fullscreen = false;
};

// What is known of the desktop before a window is made: the whole screen and, when the window
// manager publishes it, the work area (the screen less its panels). 0 x 0 for what is unknown.
struct Desktop {
    int screen_w = 0, screen_h = 0;
    int work_w = 0, work_h = 0;
};

// A window's frame (title bar and borders) as the common window managers draw it; it is not known
// before the window is mapped, so the room for a window leaves this much.
inline constexpr int frame_w = 16, frame_h = 48;

struct Room {
    int w = 0, h = 0;
};

// The room for a window with its frame: the work area less the frame when the window manager gives
// a work area; otherwise (no window manager, hence no frame either) 90 % of the screen.
Room window_room(const Desktop& desktop);

// A window takes the largest whole scale whose size fits in the window room, or the scale asked for;
// full screen fills the screen with the largest scale that fits, centred (the scale asked for is the
// window's, for when F11 switches back). An unknown screen gives scale 1 unless one is asked for.
Layout choose_layout(int native_w, int native_h, const Display& display, const Desktop& desktop);

struct Point {
    int x = 0, y = 0;
};

// The native pixel under window position (x, y): the border taken off, divided by the scale, and held
// inside the picture, as the pointer never leaves a native screen.
Point native_position(const Layout& layout, int native_w, int native_h, int x, int y);

}  // namespace platform
