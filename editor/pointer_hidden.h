// pointer_hidden.h -- a guard that keeps the mouse pointer hidden while the screen or its picture changes
#pragma once

#include "editor/platform.h"

namespace editor {

// The library draws the pointer on its own, so it must never see a half-finished picture: while a
// PointerHidden lives the pointer is off the screen, and it comes back when the guard goes.
class PointerHidden {
public:
    PointerHidden() { editor_edge::show_mouse(nullptr); }
    ~PointerHidden() { editor_edge::show_mouse(screen); }
    PointerHidden(const PointerHidden&) = delete;
    PointerHidden& operator=(const PointerHidden&) = delete;
};

}  // namespace editor
