// trial.cpp -- plays a level in the simulation and stops at the exit the game reports
#include "trial.h"

#include "game/platform_headless.h"
#include "game/sim.h"
#include "game/state.h"

#include <algorithm>

namespace lvtool {

namespace {

namespace sim = game::sim;

// Thrown when the game reports the level exit, so nothing of its sequence or the next level runs.
struct StopAtExit {};

bool reported(game::game_edge::Event e) {
    const auto& events = game::headless::log.events;
    return std::find(events.begin(), events.end(), e) != events.end();
}

}  // namespace

void start_trial(const level::Image& image, int number) {
    game::headless::reset();
    sim::start(image, number);
    game::headless::on_event = [](game::game_edge::Event e) {
        if (e == game::game_edge::Event::level_exit) throw StopAtExit{};
    };
}

void end_trial() { game::headless::on_event = nullptr; }

Outcome step_trial(Keys keys) {
    const int lives = game::play.game.hero.lives;
    // The recorder keeps every sample and event; a long trial needs none of them.
    game::headless::log.samples.clear();
    game::headless::log.events.clear();
    try {
        sim::step(keys);
    } catch (const StopAtExit&) {
    } catch (const game::headless::Quit&) {
        return Outcome::ended;
    }
    if (reported(game::game_edge::Event::level_exit)) return Outcome::exit;
    if (game::play.game.hero.lives < lives) return Outcome::life_lost;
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
