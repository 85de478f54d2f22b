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

// A window takes the largest whole scale whose size fits in about 85 % of the desktop, or the scale
// asked for; full screen fills the desktop with the largest scale that fits, centred (the scale asked
// for is the window's, for when F11 switches back). An unknown desktop (0 x 0) gives scale 1 unless one is asked for.
Layout choose_layout(int native_w, int native_h, const Display& display, int desktop_w, int desktop_h);

struct Point {
    int x = 0, y = 0;
};

// The native pixel under window position (x, y): the border taken off, divided by the scale, and held
// inside the picture, as the pointer never leaves a native screen.
Point native_position(const Layout& layout, int native_w, int native_h, int x, int y);

}  // namespace platform
