// pad.h -- gamepads through SDL's game controller support: the standard layout of every common pad, hot-plugging
#pragma once

#include <array>
#include <string>

struct _SDL_GameController;

namespace platform {

// What the pads plugged in hold down now, in the game's terms (any pad may play).
struct PadState {
    bool left = false;   // d-pad or left stick to the left
    bool right = false;  // d-pad or left stick to the right
    bool jump = false;   // the bottom face button
    bool club = false;   // the left face button
    bool start = false;
    bool back = false;
    bool operator==(const PadState&) const = default;
};

// The left stick counts as pushed from this far out of 32767, about half way.
inline constexpr int stick_threshold = 16000;

// The pads, opened as they are plugged in and closed as they are pulled out. SDL is started with its
// game controller subsystem alone (no window, no video, no signal handlers of its own).
class Pads {
public:
    Pads() = default;
    ~Pads();
    Pads(const Pads&) = delete;
    Pads& operator=(const Pads&) = delete;

    // Starts SDL's game controller support, adds the mappings of `mappings_file` (SDL's
    // gamecontrollerdb.txt format) when it exists, and opens the pads already plugged in. False, with
    // `error` set, when SDL cannot start: play then goes on without pads.
    bool open(const std::string& mappings_file, std::string& error);

    // Takes SDL's plug and unplug events and reads the buttons of every pad.
    PadState poll();

    // How many pads are open now.
    int count() const;

    void close();

private:
    static constexpr int most = 8;
    std::array<_SDL_GameController*, most> pads_{};
    bool started_ = false;
};

}  // namespace platform
