// safe_start.cpp -- plays a level's first 3 seconds three ways, as a player new to it would
#include "safe_start.h"

#include "route.h"
#include "trial.h"

#include "game/sim.h"
#include "level/checks.h"

#include <cstdio>

namespace lvtool {

namespace {

// One opening a new player might try: a label for the report and the keys held on every tick.
struct FirstTry {
    const char* what;
    Keys keys;
};

constexpr FirstTry first_tries[] = {
    {"holding right", game::sim::key_d},
    {"holding left", game::sim::key_s},
    {"touching nothing", game::sim::none},
};

}  // namespace

std::vector<std::string> unsafe_start(const level::Image& image) {
    std::vector<std::string> out;
    int x = 0, y = 0;
    // Without a start marker nothing is played and the list stays empty; x and y are only filled
    // in by the check.
    if (!level::start_cell(image, x, y)) return out;
    for (const FirstTry& t : first_tries) {
        // Each try starts the level afresh as level 1 and holds the same keys for all 200 ticks,
        // stopping early at an exit, a lost life or the game's end.
        const Playback p = play_route(image, 1, std::vector<Keys>(safe_start_ticks, t.keys));
        // Reaching the exit or ending the game inside the window counts as safe.
        if (p.outcome != Outcome::life_lost) continue;
        char seconds[16];
        // At 15 ms a tick, a life lost at tick 40 reads "0.60".
        std::snprintf(seconds, sizeof seconds, "%.2f", p.ticks * seconds_per_tick);
        out.push_back(std::string(t.what) + " from the start loses a life at tick " + std::to_string(p.ticks) + " (" +
                      seconds + " s): the first " + std::to_string(safe_start_ticks) +
                      " ticks must be safe, and the first danger one the player sees coming");
    }
    return out;
}

}  // namespace lvtool
