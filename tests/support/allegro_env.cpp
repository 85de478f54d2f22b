// allegro_env.cpp -- headless Allegro for tests: the library without a display, the built data file, a memory screen
#include "tests/support/allegro_env.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace test_env {

// The static flag makes repeated calls do nothing. A failed start aborts, since no test can run
// without the library.
void library() {
    static bool started = false;
    if (started) return;
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "cannot start the library\n");
        std::abort();
    }
    set_color_depth(8);
    set_color_conversion(COLORCONV_NONE);
    started = true;
}

// The data file is loaded once and kept for the whole process. Each call replaces `screen` with a
// new cleared bitmap of the asked size and destroys the previous one, so any pointer kept to the
// old screen no longer holds.
DATAFILE* start(int screen_w, int screen_h) {
    static DATAFILE* loaded = nullptr;
    library();
    if (!loaded) {
        loaded = load_datafile(BRASTOK_DAT);
        if (!loaded) {
            std::fprintf(stderr, "cannot load %s\n", BRASTOK_DAT);
            std::abort();
        }
    }
    static BITMAP* memory_screen = nullptr;
    if (memory_screen) destroy_bitmap(memory_screen);
    memory_screen = create_bitmap(screen_w, screen_h);
    clear_to_color(memory_screen, 0);
    screen = memory_screen;
    return loaded;
}

}  // namespace test_env
