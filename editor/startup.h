// startup.h -- the part of the editor's start-up that needs no display: the first picture
#pragma once


namespace editor {

// Opens the view on rows 87..98 and draws the first screen in tile mode; then shows the pointer,
// begins the undo history and says when a recovery copy newer than the level lies beside it.
void first_display(const char* name);

}  // namespace editor
