// editor_recording_platform.h -- the editor's platform edge for headless tests: records pointer calls and pauses
#pragma once

#include "editor/platform.h"

#include <allegro.h>

#include <deque>
#include <string>
#include <vector>

namespace editor::recording {

enum class Call { rest, show, hide, sprite, focus };

struct Event {
    Call call;
    int a = 0, b = 0;           // rest: milliseconds; focus: x, y
    BITMAP* bitmap = nullptr;   // show: the bitmap; sprite: the picture (nullptr: standard arrow)
};

extern std::vector<Event> log;
// Changes to the screen or the pointer's picture made while the pointer was shown: each must hide it first.
extern int changes_while_shown;

// The editing keys a test presses, taken by the next passes in order, and the window's title as last set.
extern std::deque<editor_edge::Key> keys;
extern std::string title;

// Clears the log and the keys; the pointer counts as hidden, as before the first display.
void reset();
int count(Call call);
// The last picture given to set_mouse_sprite, or nullptr if none (or the arrow) was.
BITMAP* pointer_sprite();

}  // namespace editor::recording
