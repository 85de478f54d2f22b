// replay.cpp -- recorded and replayed play: steady keys per tick, and clocks that follow the ticks
#include "game/replay.h"

#include "game/input.h"
#include "game/pause.h"
#include "game/platform.h"
#include "game/sim.h"
#include "game/state.h"
#include "game/the_game.h"
#include "game/tick.h"
#include "level/timing.h"

#include <allegro.h>

#include <atomic>
#include <cstdio>

namespace game {

namespace {

using level::tick_ms;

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

}  // namespace

bool clocks_follow_ticks() { return keyed.follow_ticks; }

bool timers_move_clocks() { return !keyed.follow_ticks && !game_edge::held_still(); }

int ticks_played() { return keyed.played; }

bool keyed_play_begun() { return keyed.begun; }

int play_keys(const std::vector<Keys>& keys, bool replaying, Recording* recording) {
    // The clocks follow the ticks before init2 sets them to 0, so that no timer step falls between.
    keyed.follow_ticks = true;
    init2(play);  // the new game the simulation starts from, whatever the title left behind
    keyed.begun = true;
    program.controls.pause_down = input::now().pause;  // as in play_game
    game_edge::focus_lost();
    int ticks = 0;
    do {
        if (replaying && ticks == static_cast<int>(keys.size())) break;
        // What the tick sees is what is written down: the actions, whichever keys or pad gave them.
        const input::Sample look = input::take_tick_keys(play);
        const Keys k = replaying ? keys[static_cast<std::size_t>(ticks)] : look.actions;
        play.tick.keys = k;
        if (recording && !recording->add(k)) {
            std::fprintf(stderr, "brastok: the recording holds 24 hours of play; the game ends here\n");
            break;
        }
        // The tick counts from here, so an ending during its exit or game-over sequence says it.
        keyed.played = ++ticks;
        play_tick(play);
        sim::advance_play_clocks(tick_ms);
        if (recording && ticks % save_every == 0) {
            const level::Status st = recording->save(false);
            if (!st.ok && !keyed.save_failed) std::fprintf(stderr, "brastok: %s\n", st.text.c_str());
            keyed.save_failed = !st.ok;
        }
        game_edge::wait_tick();
        // A pause runs no tick, so the recording does not count it.
        if (pause_if_wanted(look)) break;
    } while (!input::now().quit && play.game.tend == 0);
    keyed.follow_ticks = false;
    return ticks;
}

}  // namespace game
