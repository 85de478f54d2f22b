// trial.h -- a level played in the game's own simulation, tick by tick, stopping at its exit or a lost life
#pragma once

#include "route.h"

#include "game/sim.h"
#include "level/level_file.h"

#include <vector>

namespace lvtool {

// A tick of play is 15 ms.
constexpr double seconds_per_tick = 0.015;

enum class Outcome {
    playing,    // the tick ran and play goes on
    exit,       // the hero reached the level exit in this tick
    life_lost,  // the hero lost a life in this tick
    ended,      // the game ended (Esc or game over)
};

// Starts a new game on `image` as level `number`. Needs game::sim::open and the headless platform.
void start_trial(const level::Image& image, int number);

// One tick with `keys` held. A tick that reaches the exit stops there, before the exit's sequence
// and the next level, so the trial must be started again before further steps.
Outcome step_trial(Keys keys);

// The same tick on a game apart, which the caller keeps (game::sim::start_apart).
Outcome step_trial(game::sim::Snapshot& game, Keys keys);

struct Playback {
    Outcome outcome = Outcome::playing;  // exit, life_lost, ended, or playing when the keys ran out
    int ticks = 0;                       // ticks run, the last one included
};

// Plays `keys` from the start of `image` until the exit, a lost life or the end of the keys.
Playback play_route(const level::Image& image, int number, const std::vector<Keys>& keys);

// The image without its enemies: every slot empty, no slot in use.
level::Image without_enemies(const level::Image& image);

}  // namespace lvtool
