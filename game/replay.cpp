// replay.cpp -- recorded and replayed play: steady keys per tick, and clocks that follow the ticks
#include "game/replay.h"

#include "game/platform.h"
#include "game/sim.h"
#include "game/state.h"
#include "game/tick.h"

#include <allegro.h>

#include <array>
#include <atomic>
#include <utility>

namespace game {

namespace {

constexpr int tick_ms = 15;

// The game's keys and their bits in a route.
constexpr std::array<std::pair<int, Keys>, 4> game_keys = {{
    {KEY_S, sim::key_s},
    {KEY_D, sim::key_d},
    {KEY_SPACE, sim::key_space},
    {KEY_M, sim::key_m},
}};

std::atomic<bool> follow_ticks{false};

Keys held() {
    Keys k = sim::none;
    for (const auto& [scancode, bit] : game_keys)
        if (key[scancode]) k = static_cast<Keys>(k | bit);
    return k;
}

void hold(Keys k) {
    for (const auto& [scancode, bit] : game_keys) key[scancode] = (k & bit) != 0;
}

}  // namespace

bool clocks_follow_ticks() { return follow_ticks; }

int play_keys(std::vector<Keys>& keys, bool replaying) {
    follow_ticks = true;
    // From the first poll on, the library updates key[] only when polled: each tick then sees one
    // steady set of keys, the one that is written down or held for it.
    poll_keyboard();
    int ticks = 0;
    do {
        if (replaying && ticks == static_cast<int>(keys.size())) break;
        poll_keyboard();
        if (replaying)
            hold(keys[static_cast<std::size_t>(ticks)]);
        else
            keys.push_back(held());
        run_pending(run_tick());
        ++ticks;
        sim::advance_play_clocks(tick_ms);
        game_edge::wait_tick();
    } while (!key[KEY_ESC] && play.game.tend == 0);
    follow_ticks = false;
    return ticks;
}

}  // namespace game
