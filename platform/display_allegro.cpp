// display_allegro.cpp -- the graphics mode, the swap of `screen` for the native picture, and presenting it
#include "platform/display.h"
#include "platform/window.h"
#include "platform/xwin_exports.h"

#include <sys/shm.h>

#include <cstdlib>

namespace platform {

namespace {

BITMAP* native = nullptr;   // what the programs draw into, as `screen`
BITMAP* real = nullptr;     // the library's screen while the native picture stands in for it
BITMAP* buffer = nullptr;   // a 32-bit copy to blit from, for drivers whose screen cannot be written directly
Presenter presenter;
Layout layout;
Display wanted;
bool whole_update = true;   // the first present after a mode change sends the border too

bool direct_driver() {
    return gfx_driver && (gfx_driver->id == GFX_XWINDOWS || gfx_driver->id == GFX_XWINDOWS_FULLSCREEN);
}

// The library shares the window's picture with the X server in a System V memory segment that it
// removes only when it closes the screen itself. A program killed, or ended by a signal, before then
// leaves the segment behind until the machine restarts, and once the system's table of segments is
// full every program's picture goes through the X connection instead, several times dearer. Marked
// for removal as soon as both have it, the segment goes when the last of the two lets go of it,
// however the program ends; the library's own removal later finds it already marked.
void release_shared_picture_at_end() {
#ifdef ALLEGRO_XWINDOWS_WITH_SHM
    if (direct_driver() && _xwin.use_shm) shmctl(_xwin.shminfo.shmid, IPC_RMID, nullptr);
#endif
}

// Sets the real mode for `d`; on success `screen` is the real screen and `layout` describes it.
bool set_mode(const Display& d, std::string& error) {
    Desktop desk;
    if (get_desktop_resolution(&desk.screen_w, &desk.screen_h) != 0) desk.screen_w = desk.screen_h = 0;
    work_area(desk.work_w, desk.work_h);
    Layout l = choose_layout(native->w, native->h, d, desk);
    set_color_depth(32);
    int card = l.fullscreen ? GFX_AUTODETECT_FULLSCREEN : GFX_AUTODETECT_WINDOWED;
    int failed = set_gfx_mode(card, l.width, l.height, 0, 0);
    if (failed && l.fullscreen) {
        Display as_window = d;
        as_window.mode = Display::Mode::window;
        l = choose_layout(native->w, native->h, as_window, desk);
        card = GFX_AUTODETECT_WINDOWED;
        failed = set_gfx_mode(card, l.width, l.height, 0, 0);
    }
    set_color_depth(8);  // every bitmap the programs make stays 8-bit
    if (failed) {
        error = std::string("cannot open a ") + std::to_string(l.width) + " x " + std::to_string(l.height) +
                " window: " + allegro_error;
        return false;
    }
    layout = l;
    release_shared_picture_at_end();
    if (buffer) destroy_bitmap(buffer);
    buffer = direct_driver() ? nullptr : create_bitmap_ex(32, l.width, l.height);
    presenter.reset();
    whole_update = true;
    return true;
}

}  // namespace

bool open_display(int native_w, int native_h, const Display& display, std::string& error) {
    set_color_depth(8);
    native = create_bitmap_ex(8, native_w, native_h);
    if (!native) {
        error = "cannot create the picture";
        return false;
    }
    clear_bitmap(native);
    wanted = display;
    if (!set_mode(display, error)) return false;
    real = screen;
    screen = native;
    static const bool registered = std::atexit(close_display) == 0;
    (void)registered;
    return true;
}

void present(const Pointer* pointer) {
    if (!real) return;
    PALETTE pal;
    get_palette(pal);
    BITMAP* target = buffer ? buffer : real;
    presenter.present(*native, pal, *target, layout, pointer);
    const int h = native->h * layout.scale;
    if (buffer) {
        blit(buffer, real, 0, 0, 0, 0, layout.width, layout.height);
    } else if (whole_update) {
        _xwin_update_screen(0, 0, layout.width, layout.height);
    } else {
        // The rows were written in place, so the driver is only told which to send: the library's public
        // blit from a picture of our own would copy them once more (1.0-1.2 % of a core at scale 4,
        // bench/present_bench.cpp). Whole rows, border columns and all: the X server copies a band of
        // whole rows of the shared picture straight to the window, as it does the window's whole
        // picture, but a narrower rectangle through its slower general copy.
        _xwin_update_screen(0, layout.y, layout.width, h);
    }
    if (!buffer) {
        // Sent now rather than at the background thread's next round, a few milliseconds later.
        _xwin_lock(nullptr);
        XFlush(_xwin.display);
        _xwin_unlock(nullptr);
    }
    whole_update = false;
}

bool toggle_fullscreen() {
    if (!real) return false;
    PALETTE pal;
    get_palette(pal);
    const Layout before = layout;
    Display next = wanted;
    next.mode = before.fullscreen ? Display::Mode::window : Display::Mode::fullscreen;
    screen = real;
    std::string error;
    bool ok = set_mode(next, error);
    if (ok) {
        wanted = next;
    } else {
        Display back = wanted;
        back.mode = before.fullscreen ? Display::Mode::fullscreen : Display::Mode::window;
        if (!set_mode(back, error)) {
            // Neither mode: leave graphics mode with the library's screen, as any failure would.
            real = nullptr;
            return false;
        }
    }
    real = screen;
    screen = native;
    set_palette_range(pal, 0, PAL_SIZE - 1, FALSE);
    present();
    return ok;
}

Point pointer_position() { return native_position(layout, native->w, native->h, mouse_x, mouse_y); }

void close_display() {
    if (!real) return;
    screen = real;
    real = nullptr;
}

}  // namespace platform
