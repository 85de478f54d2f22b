// input.h -- the one layer between the keys and pads and the game: actions for the tick, pause, start, quit
#pragma once

#include "game/route.h"
#include "platform/keys.h"
#include "platform/pad.h"

namespace game {
struct PlayState;
}  // namespace game

namespace game::input {

// What the keys and the pads say at one moment, in the game's terms.
struct Sample {
    Keys actions = 0;     // left, right, jump, club, as the bits a route writes (S, D, Space, M)
    bool pause = false;   // a pause key or the pad's Start is down
    bool quit = false;    // Esc or the pad's Back is down: what Esc does wherever it is read
    bool start = false;   // the title's start: S, Enter or the pad's Start
    bool operator==(const Sample&) const = default;
};

// The layer itself: `key` is the library's key array, `bindings` the keys of each action.
Sample sample(const ::platform::Bindings& bindings, const volatile char* key, const ::platform::PadState& pad);

// What the program keeps of the layer from start to end.
struct Controls {
    ::platform::Bindings keys = ::platform::default_bindings();
    ::platform::PadState (*read_pads)() = nullptr;  // the game's pads; none headless
    ::platform::PadState pads{};                    // the pads at the last look
    bool pause_down = false;                      // the pause keys at the last look, to tell a new press
};

// Looks at the keys and the pads now.
Sample now();

// Looks, and leaves the actions in the tick's keys, for chk_action: the real game's way into a tick.
Sample take_tick_keys(PlayState& play);

// True when a pause key or Start has gone down since the last look (now() remembers it).
bool pause_pressed(const Sample& s);

}  // namespace game::input
