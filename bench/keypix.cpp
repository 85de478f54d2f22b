// keypix.cpp -- from a key press to the first changed picture: presses a key through the X server's test
// extension at random moments and reads a region of the window until it changes, printing each delay;
// between the presses, controls read the region as long without a press and say whether it changed
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;

struct Watched {
    Display* display;
    Window window;
    int x, y, w, h;

    std::vector<unsigned long> read() const {
        std::vector<unsigned long> out;
        XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
        if (!image) return out;
        out.reserve(static_cast<std::size_t>(w * h));
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) out.push_back(XGetPixel(image, i, j));
        XDestroyImage(image);
        return out;
    }
};

// Reads the region until it differs from `before` or `limit` passes; the time it changed, or none.
bool changed_within(const Watched& r, const std::vector<unsigned long>& before, clock_type::duration limit,
                    clock_type::time_point& at) {
    const auto end = clock_type::now() + limit;
    while (clock_type::now() < end) {
        const std::vector<unsigned long> now = r.read();
        if (now != before) {
            at = clock_type::now();
            return true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 9) {
        std::fprintf(stderr, "usage: keypix WINDOW KEYSYM X Y W H COUNT NATIVE_WIDTH   (region in native pixels)\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "keypix: cannot open the display\n");
        return 1;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(argv[2]));
    const int count = std::atoi(argv[7]);
    XWindowAttributes attributes;
    if (code == 0 || count <= 0 || !XGetWindowAttributes(display, window, &attributes)) {
        std::fprintf(stderr, "keypix: no window %s, no key %s, or no count\n", argv[1], argv[2]);
        return 2;
    }
    const int scale = attributes.width / std::atoi(argv[8]);
    if (scale < 1) return 2;
    const Watched region{display, window, std::atoi(argv[3]) * scale, std::atoi(argv[4]) * scale,
                        std::atoi(argv[5]) * scale, std::atoi(argv[6]) * scale};
    // Random gaps, long enough for the hero to land, so the presses fall at every phase of the ticks.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> gap_ms(900, 1400);
    constexpr auto limit = std::chrono::milliseconds(200);
    for (int i = 0; i < count; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(gap_ms(random)));
        std::vector<unsigned long> before = region.read();
        clock_type::time_point at;
        // The control: the same wait with no press must see nothing change.
        std::printf("control %s\n", changed_within(region, before, limit, at) ? "changed" : "same");
        before = region.read();
        const auto sent = clock_type::now();
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XFlush(display);
        const bool seen = changed_within(region, before, limit, at);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XFlush(display);
        if (seen)
            std::printf("press %.3f\n", std::chrono::duration<double, std::milli>(at - sent).count());
        else
            std::printf("press missed\n");
        std::fflush(stdout);
    }
    XCloseDisplay(display);
    return 0;
}
