// layout.cpp -- choosing the scale and placing the picture
#include "platform/layout.h"

#include <algorithm>

namespace platform {

namespace {

// The largest whole scale at which the native picture fits in `w` x `h`, at least 1.
int fitting_scale(int native_w, int native_h, long w, long h) {
    const long s = std::min(w / native_w, h / native_h);
    return static_cast<int>(std::clamp(s, 1L, static_cast<long>(largest_scale)));
}

}  // namespace

Room window_room(const Desktop& d) {
    if (d.work_w > 0 && d.work_h > 0) return {std::max(d.work_w - frame_w, 0), std::max(d.work_h - frame_h, 0)};
    return {static_cast<int>(d.screen_w * 90L / 100), static_cast<int>(d.screen_h * 90L / 100)};
}

Layout choose_layout(int native_w, int native_h, const Display& display, const Desktop& desktop) {
    Layout l;
    const int desktop_w = desktop.screen_w, desktop_h = desktop.screen_h;
    const bool known = desktop_w > 0 && desktop_h > 0;
    if (display.mode == Display::Mode::fullscreen && known) {
        l.scale = fitting_scale(native_w, native_h, desktop_w, desktop_h);
        l.width = desktop_w;
        l.height = desktop_h;
        l.x = (desktop_w - native_w * l.scale) / 2;
        l.y = (desktop_h - native_h * l.scale) / 2;
        l.fullscreen = true;
        return l;
    }
    if (display.scale) {
        l.scale = display.scale;
    } else if (known) {
        const Room room = window_room(desktop);
        l.scale = fitting_scale(native_w, native_h, room.w, room.h);
    }
    l.width = native_w * l.scale;
    l.height = native_h * l.scale;
    return l;
}

Point native_position(const Layout& l, int native_w, int native_h, int x, int y) {
    // Floor division, so the border's pixels left of and above the picture do not round to 0 from both sides.
    const auto native = [&](int v, int offset, int size) {
        const int d = v - offset;
        const int n = d >= 0 ? d / l.scale : -((-d + l.scale - 1) / l.scale);
        return std::clamp(n, 0, size - 1);
    };
    return {native(x, l.x, native_w), native(y, l.y, native_h)};
}

}  // namespace platform
