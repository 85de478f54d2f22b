// replay.cpp -- recorded and replayed play: steady keys per tick, and clocks that follow the ticks
#include "game/replay.h"

#include "game/platform.h"
#include "game/sim.h"
#include "game/state.h"
#include "game/tick.h"

#include <allegro.h>

#include <array>
#include <atomic>
#include <cstdio>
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

// Keyed play's own state, read by the timer callbacks and by an ending on another thread: apart from
// the state structs, as the clocks are, and never part of a snapshot.
struct Keyed {
    std::atomic<bool> follow_ticks{false};
    std::atomic<int> played{0};
    std::atomic<bool> begun{false};
    bool save_failed = false;  // said once, until a save works again
};
Keyed keyed;

// The recording's file is brought up to date this often: under a second, so a kill loses less.
constexpr int save_every = 60;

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

bool clocks_follow_ticks() { return keyed.follow_ticks; }

int ticks_played() { return keyed.played; }

bool keyed_play_begun() { return keyed.begun; }

int play_keys(const std::vector<Keys>& keys, bool replaying, Recording* recording) {
    // The clocks follow the ticks before init2 sets them to 0, so that no timer step falls between.
    keyed.follow_ticks = true;
    init2();  // the new game the simulation starts from, whatever the title left behind
    keyed.begun = true;
    // From the first poll on, the library updates key[] only when polled: each tick then sees one
    // steady set of keys, the one that is written down or held for it.
    poll_keyboard();
    int ticks = 0;
    do {
        if (replaying && ticks == static_cast<int>(keys.size())) break;
        poll_keyboard();
        const Keys k = replaying ? keys[static_cast<std::size_t>(ticks)] : held();
        if (replaying) hold(k);
        if (recording && !recording->add(k)) {
            std::fprintf(stderr, "brastok: the recording holds 24 hours of play; the game ends here\n");
            break;
        }
        // The tick counts from here, so an ending during its exit or game-over sequence says it.
        keyed.played = ++ticks;
        run_pending(run_tick());
        sim::advance_play_clocks(tick_ms);
        if (recording && ticks % save_every == 0) {
            const level::Status st = recording->save(false);
            if (!st.ok && !keyed.save_failed) std::fprintf(stderr, "brastok: %s\n", st.text.c_str());
            keyed.save_failed = !st.ok;
        }
        game_edge::wait_tick();
    } while (!key[KEY_ESC] && play.game.tend == 0);
    keyed.follow_ticks = false;
    return ticks;
}

}  // namespace game
