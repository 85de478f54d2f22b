// startup.cpp -- the data-file check and the first display, shared by main and the headless tests
#include "editor/startup.h"

#include "editor/pickers.h"
#include "editor/platform.h"
#include "editor/screen.h"
#include "editor/state.h"
#include "level/catalogue.h"

#include <cstdio>

namespace editor {

namespace {

int datafile_type(level::Kind k) {
    switch (k) {
    case level::Kind::bitmap: return DAT_BITMAP;
    case level::Kind::palette: return DAT_PALETTE;
    case level::Kind::font: return DAT_FONT;
    case level::Kind::sample: return DAT_SAMPLE;
    case level::Kind::midi: return DAT_MIDI;
    }
    return DAT_END;
}

template <typename... Args>
level::Status fail(const char* format, Args... args) {
    level::Status status;
    status.ok = false;
    std::snprintf(status.text, sizeof status.text, format, args...);
    return status;
}

}  // namespace

level::Status check_data(const DATAFILE* file) {
    if (!file) return fail("brastok.dat: cannot load the data file");
    for (int k = 0; k < level::obj::count; ++k) {
        if (file[k].type == DAT_END)
            return fail("brastok.dat: has %d objects, the editor needs %d", k, level::obj::count);
        const level::Kind kind = level::kind_of(k);
        if (file[k].type != datafile_type(kind))
            return fail("brastok.dat: object %d is not a %s", k, level::kind_name(kind));
        if (kind == level::Kind::bitmap && bitmap_color_depth(static_cast<BITMAP*>(file[k].dat)) != 8)
            return fail("brastok.dat: bitmap %d is not in 256 colours", k);
    }
    return {};
}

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
