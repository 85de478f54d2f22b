// edits.h -- around the mouse commands: undo and redo, the unsaved mark, the recovery copy and test-play
#pragma once

#include "editor/history.h"
#include "editor/platform.h"

namespace editor {

// A command changed the model; `kind` says how the change joins the steps before it.
void note_edit(StepKind kind);

// After a pass's commands: its changes become a step or join the open one; a pass that finds no
// button held ends the open step first, so one drag is one step.
void record_edits(const char* name, bool buttons_up);

// The model as just loaded or started: a new history, nothing unsaved.
void begin_history(const char* name);

// A save wrote `image` to the level file.
void note_saved(const char* name, const level::Image& image);

// Undo (Ctrl+Z), redo (Ctrl+Y, Ctrl+Shift+Z) and test-play (F5).
void run_key(editor_edge::Key key, const char* name);

// "dorpel - NAME", with " *" while there are unsaved edits.
void show_title(const char* name);

// True while the model differs from what was last saved or loaded.
bool unsaved_edits();

// Writes the unsaved edits, if there are any, to the level's recovery copy and says so on standard
// error. Safe to call at any ending: it touches neither the screen nor the library.
void keep_unsaved_edits(const char* name);

// Start-up: says in the message band when a recovery copy newer than the level lies beside it.
void tell_of_recovery(const char* name);

}  // namespace editor
