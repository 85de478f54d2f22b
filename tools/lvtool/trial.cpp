// trial.cpp -- plays a level in the simulation and stops at the exit the game reports
#include "trial.h"

#include "game/platform_headless.h"
#include "game/sim.h"
#include "game/state.h"
#include "game/the_game.h"

namespace lvtool {

namespace sim = game::sim;

void start_trial(const level::Image& image, int number) {
    game::headless::reset();
    sim::start(image, number);
}

namespace {

// What a tick left: `lives` is what the hero had before it.
Outcome outcome_of(game::Pending pending, const game::PlayState& p, int lives, bool ended) {
    if (pending == game::pending_level_exit) return Outcome::exit;
    if (p.game.hero.lives < lives) return Outcome::life_lost;
    if (ended) return Outcome::ended;
    return Outcome::playing;
}

// The recorder keeps every sample and event; a long trial needs none of them.
void forget_sounds() {
    game::headless::log.samples.clear();
    game::headless::log.events.clear();
}

}  // namespace

Outcome step_trial(Keys keys) {
    const int lives = game::play.game.hero.lives;
    forget_sounds();
    try {
        const game::Pending pending = sim::step_to_exit(keys);
        return outcome_of(pending, game::play, lives, sim::ended());
    } catch (const game::headless::Quit&) {
        return Outcome::ended;
    }
}

Outcome step_trial(sim::Snapshot& game, Keys keys) {
    const int lives = game.play.game.hero.lives;
    forget_sounds();
    try {
        const game::Pending pending = sim::step_to_exit(game, keys);
        return outcome_of(pending, game.play, lives, game.clock.ended);
    } catch (const game::headless::Quit&) {
        return Outcome::ended;
    }
}

Playback play_route(const level::Image& image, int number, const std::vector<Keys>& keys) {
    start_trial(image, number);
    Playback p;
    for (Keys k : keys) {
        ++p.ticks;
        p.outcome = step_trial(k);
        if (p.outcome != Outcome::playing) break;
    }
    return p;
}

level::Image without_enemies(const level::Image& image) {
    level::Image out = image;
    for (int i = 0; i < level::slots; ++i) level::set_slot(out, i, level::Placement{});
    out[level::ncount_word] = 0;
    return out;
}

}  // namespace lvtool
