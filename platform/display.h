// display.h -- the real window or full screen behind the native `screen` both programs draw into
#pragma once

#include "platform/layout.h"
#include "platform/options.h"
#include "platform/presenter.h"

#include <allegro.h>

#include <string>

namespace platform {

// Sets the graphics mode for a native_w x native_h picture as `display` asks (a full screen that cannot
// be had falls back to a window), then makes `screen` an 8-bit native picture that nothing but this
// edge knows is not the real screen. False with `error` set, in text mode, on failure.
bool open_display(int native_w, int native_h, const Display& display, std::string& error);

// Shows the native picture in the window through the palette in force, with `pointer` over it.
void present(const Pointer* pointer = nullptr);

// Switches between window and full screen, keeping the picture and the palette. False, with the old
// mode set again, when the other cannot be had; false with nothing shown any more, the library's own
// screen given back, when the old mode cannot be set again either.
bool toggle_fullscreen();

// The pointer's native position: the library's window position less the border, divided by the scale.
Point pointer_position();

// Gives the library its own screen back, so that leaving graphics mode and the library's own
// shutdown find it. Safe to call more than once; registered to run at exit.
void close_display();

}  // namespace platform
