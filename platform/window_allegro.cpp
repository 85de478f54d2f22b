// window_allegro.cpp -- the window's title, close button, and an icon set as the X11 _NET_WM_ICON property
#include "platform/window.h"

#include "level/play_palette.h"
#include "platform/xwin_exports.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <atomic>

namespace platform {

namespace {

std::atomic<bool> closing{false};
std::atomic<bool> focus_gone{false};

void on_close() { closing = true; }

void on_switch_out() { focus_gone = true; }

// _NET_WM_ICON holds width, height, then ARGB pixels, each as a long (the X11 32-bit format on any host).
constexpr int small = 32, large = 64;
std::array<long, 2 + small * small + 2 + large * large> icon{};

void draw_icon(long* out, int size, int zoom, const BITMAP& sprite, const RGB* palette) {
    out[0] = size;
    out[1] = size;
    long* px = out + 2;
    const int x0 = (size - sprite.w * zoom) / 2, y0 = (size - sprite.h * zoom) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int sx = (x - x0) / zoom, sy = (y - y0) / zoom;
            long argb = 0;
            if (x >= x0 && y >= y0 && sx < sprite.w && sy < sprite.h) {
                const int c = sprite.line[sy][sx];
                if (c != 0) {
                    const RGB& rgb = palette[c];
                    argb = (0xffL << 24) | (level::eight_bits(rgb.r & 63) << 16) |
                           (level::eight_bits(rgb.g & 63) << 8) | level::eight_bits(rgb.b & 63);
                }
            }
            px[y * size + x] = argb;
        }
}

}  // namespace

void set_title(const char* title) { set_window_title(title); }

void set_class(const char* name) {
    // The library names its window "allegro" when it starts, before the program can say otherwise:
    // the window is renamed here, before the graphics mode maps it, and any window made later takes
    // the name from the library.
    xwin_set_window_name(name, name);
    if (!_xwin.display || _xwin.wm_window == None) return;
    XClassHint hint{const_cast<char*>(name), const_cast<char*>(name)};
    _xwin_lock(nullptr);
    XSetClassHint(_xwin.display, _xwin.wm_window, &hint);
    XFlush(_xwin.display);
    _xwin_unlock(nullptr);
}

bool work_area(int& w, int& h) {
    // Root window properties need no window of the library's: a short connection of our own reads them
    // through Xlib alone, with no lock of the library's to take.
    ::Display* const x = XOpenDisplay(nullptr);
    if (!x) return false;
    const Window root = DefaultRootWindow(x);
    // A property of CARDINALs: its values, or none where it is missing or of another kind.
    const auto cardinals = [&](const char* name, std::array<long, 64>& out) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* bytes = nullptr;
        const Atom property = XInternAtom(x, name, True);
        unsigned long n = 0;
        if (property != None &&
            XGetWindowProperty(x, root, property, 0, static_cast<long>(out.size()), False, XA_CARDINAL, &type,
                               &format, &count, &after, &bytes) == Success &&
            type == XA_CARDINAL && format == 32) {
            n = std::min<unsigned long>(count, out.size());
            const long* values = reinterpret_cast<const long*>(bytes);  // format 32 comes as longs
            std::copy(values, values + n, out.begin());
        }
        if (bytes) XFree(bytes);
        return n;
    };
    std::array<long, 64> areas{}, current{};
    const unsigned long n_areas = cardinals("_NET_WORKAREA", areas);
    unsigned long desktop = cardinals("_NET_CURRENT_DESKTOP", current) == 1 ? static_cast<unsigned long>(current[0]) : 0;
    XCloseDisplay(x);
    if (desktop * 4 + 4 > n_areas) desktop = 0;  // x, y, width, height for each desktop
    if (n_areas < 4 || areas[desktop * 4 + 2] <= 0 || areas[desktop * 4 + 3] <= 0) return false;
    w = static_cast<int>(areas[desktop * 4 + 2]);
    h = static_cast<int>(areas[desktop * 4 + 3]);
    return true;
}

void set_icon(const BITMAP& sprite, const RGB* palette) {
    if (!_xwin.display || _xwin.wm_window == None) return;
    draw_icon(icon.data(), small, 1, sprite, palette);
    draw_icon(icon.data() + 2 + small * small, large, 2, sprite, palette);
    _xwin_lock(nullptr);
    const Atom property = XInternAtom(_xwin.display, "_NET_WM_ICON", False);
    XChangeProperty(_xwin.display, _xwin.wm_window, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(icon.data()), static_cast<int>(icon.size()));
    XFlush(_xwin.display);
    _xwin_unlock(nullptr);
}

bool close_requested() { return closing; }

bool focus_lost() { return focus_gone.exchange(false); }

void watch_focus() {
    // The library tells of the window losing the focus as a switch away from the program; in the
    // background mode the program keeps running meanwhile, as it always has.
    set_display_switch_mode(SWITCH_BACKGROUND);
    set_display_switch_callback(SWITCH_OUT, on_switch_out);
}

void watch_close_button() { set_close_button_callback(on_close); }

}  // namespace platform
