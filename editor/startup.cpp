// startup.cpp -- the first display, shared by main and the headless tests
#include "editor/startup.h"

#include "editor/pickers.h"
#include "editor/platform.h"
#include "editor/screen.h"
#include "editor/state.h"

namespace editor {

void first_display(const char* name) {
    lyoff = 87;  // loaded or new, the view opens on the bottom rows at column lxoff
    disp_submp(s);
    shw_tiles();
    disp_scrn(name);
    platform::show_mouse(screen);
    tmouse = 0;
    tend = 0;
}

}  // namespace editor
