// window_allegro.cpp -- the window's title, close button, and an icon set as the X11 _NET_WM_ICON property
#include "platform/window.h"

#include "platform/xwin_exports.h"

#include <X11/Xatom.h>

#include <array>
#include <atomic>

namespace platform {

namespace {

std::atomic<bool> closing{false};

void on_close() { closing = true; }

int eight(int c) { return (c << 2) | (c >> 4); }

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
                    argb = (0xffL << 24) | (eight(rgb.r & 63) << 16) | (eight(rgb.g & 63) << 8) | eight(rgb.b & 63);
                }
            }
            px[y * size + x] = argb;
        }
}

}  // namespace

void set_title(const char* title) { set_window_title(title); }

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

void watch_close_button() { set_close_button_callback(on_close); }

}  // namespace platform
