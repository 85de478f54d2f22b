// trial.cpp -- plays a level in the simulation and notices the exit by the retrace wait its bonus sequence starts with
#include "trial.h"

#include "game/platform_headless.h"
#include "game/sim.h"
#include "game/state.h"

namespace lvtool {

namespace {

namespace sim = game::sim;

// Thrown from the first retrace wait of the level-exit sequence, so nothing after it runs.
struct ExitReached {};

}  // namespace

void start_trial(const level::Image& image, int number) {
    game::headless::reset();
    sim::start(image, number);
    // The bonus sequence waits for the retrace; the game-over sequence too, but only with no life left.
    game::headless::on_retrace = [](int) {
        if (game::hero.lives > 0) throw ExitReached{};
    };
}

void end_trial() { game::headless::on_retrace = nullptr; }

Outcome step_trial(Keys keys) {
    const int lives = game::hero.lives;
    // The recorder keeps every sample; a long trial needs none of them.
    game::headless::log.samples.clear();
    try {
        sim::step(keys);
    } catch (const ExitReached&) {
        return Outcome::exit;
    } catch (const game::headless::Quit&) {
        return Outcome::ended;
    }
    if (game::hero.lives < lives) return Outcome::life_lost;
    if (sim::ended()) return Outcome::ended;
    return Outcome::playing;
}

Playback play_route(const level::Image& image, int number, const std::vector<Keys>& keys) {
    start_trial(image, number);
    Playback p;
    for (Keys k : keys) {
        ++p.ticks;
        p.outcome = step_trial(k);
        if (p.outcome != Outcome::playing) break;
    }
    end_trial();
    return p;
}

level::Image without_enemies(const level::Image& image) {
    level::Image out = image;
    for (int i = 0; i < level::slots; ++i) level::set_slot(out, i, level::Placement{});
    out[level::ncount_word] = 0;
    return out;
}

}  // namespace lvtool
