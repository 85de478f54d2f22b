// keytaps.cpp -- presses a key through the X server's test extension at random moments, printing the
// monotonic time of each press, for measuring how long a key takes to reach the game
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: keytaps KEYSYM COUNT HOLD_MS\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "keytaps: cannot open the display\n");
        return 1;
    }
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(argv[1]));
    const int count = std::atoi(argv[2]);
    const auto hold = std::chrono::milliseconds(std::atoi(argv[3]));
    if (code == 0 || count <= 0) {
        std::fprintf(stderr, "keytaps: no key %s, or no count\n", argv[1]);
        return 2;
    }
    // Random gaps, so the presses fall at every phase of the game's ticks and of the library's polling.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> gap_ms(150, 300);
    for (int i = 0; i < count; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(gap_ms(random)));
        const auto sent = std::chrono::steady_clock::now();
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XFlush(display);
        std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  sent.time_since_epoch()).count()));
        std::this_thread::sleep_for(hold);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XFlush(display);
    }
    XCloseDisplay(display);
    return 0;
}
