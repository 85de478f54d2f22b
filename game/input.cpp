// input.cpp -- keys and pad buttons into the game's actions, before the key tests of a tick read them
#include "game/input.h"

#include "game/sim.h"
#include "game/state.h"

#include <allegro.h>

namespace game::input {

using ::platform::Action;

Sample sample(const ::platform::Bindings& b, const volatile char* key, const ::platform::PadState& pad) {
    Sample look;
    const auto held = [&](Action a) { return ::platform::keys_of(b, a).held(key); };
    if (held(Action::left) || pad.left) look.actions |= sim::key_s;
    if (held(Action::right) || pad.right) look.actions |= sim::key_d;
    if (held(Action::jump) || pad.jump) look.actions |= sim::key_space;
    if (held(Action::club) || pad.club) look.actions |= sim::key_m;
    look.pause = held(Action::pause) || pad.start;
    look.quit = key[KEY_ESC] || pad.back;
    look.start = key[KEY_S] || key[KEY_ENTER] || key[KEY_ENTER_PAD] || pad.start;
    return look;
}

Sample now() {
    Controls& c = program.controls;
    // Where the keyboard has to be polled, the key array moves only when it is.
    if (keyboard_needs_poll()) poll_keyboard();
    if (c.read_pads) c.pads = c.read_pads();
    return sample(c.keys, key, c.pads);
}

Sample take_tick_keys(PlayState& play) {
    const Sample look = now();
    play.tick.keys = look.actions;
    return look;
}

bool pause_pressed(const Sample& look) {
    bool& was = program.controls.pause_down;
    const bool pressed = look.pause && !was;
    was = look.pause;
    return pressed;
}

}  // namespace game::input
