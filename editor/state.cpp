// state.cpp -- the editor's state, one definition per lifetime with its start value, and the new level's reset
#include "editor/state.h"

namespace editor {

Program program;  // filled by main: the data file before the graphics mode, the bitmaps after it

Model model;  // an empty level until loadlevl or new_level

void new_level() {
    model = Model{};
    session.nstatus = 0;
    session.lxoff = 0;
    session.lyoff = 0;  // start-up moves the view to the bottom rows before the first picture
}

Session session;

Display display;

Edits edits;  // begun by first_display, again by every reload

}  // namespace editor
