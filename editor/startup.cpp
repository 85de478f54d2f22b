// startup.cpp -- the first display, shared by main and the headless tests
#include "editor/startup.h"

#include "editor/edits.h"
#include "editor/pickers.h"
#include "editor/platform.h"
#include "editor/screen.h"
#include "editor/state.h"

namespace editor {

void first_display(const char* name) {
    session.lyoff = 87;  // loaded or new, the view opens on the bottom rows at column lxoff
    disp_submp(program.s);
    shw_tiles();
    disp_scrn(name);
    editor_edge::show_mouse(screen);
    session.tmouse = 0;
    session.tend = 0;
    begin_history(name);
    tell_of_recovery(name);
}

}  // namespace editor
