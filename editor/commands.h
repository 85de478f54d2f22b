// commands.h -- one pass of the editor's mouse commands
#pragma once

namespace editor {

// Tests the pointer against every command area in a fixed order, carries out each that applies,
// redraws what changed and pauses 100 ms. `name` is the level file: saved to, reloaded, shown.
void chk_action(const char* name);

// The two redraws the commands use, with the pointer hidden around them.
void full_redraw(const char* name);  // after a mode change: background, picker, view, menu
void view_redraw();                  // after a change of the map, the enemies or the view origin

}  // namespace editor
