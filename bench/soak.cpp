// soak.cpp -- an hour of simulated play per level, with random keys and along each level's route, checking
// after every tick that the game's state stays in its ranges; `make soak` runs it
#include "route.h"

#include "game/platform_headless.h"
#include "game/sim.h"
#include "game/state.h"
#include "game/the_game.h"
#include "level/datafile_check.h"
#include "level/geometry.h"
#include "level/timing.h"

#include <allegro.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace sim = game::sim;

// Ticks in one hour of play; with 15 ms ticks, 3 600 000 / 15 = 240 000.
constexpr long ticks_per_hour = 3600L * 1000 / level::tick_ms;

// The ranges a tick must leave the state in; the first one broken, or null.
const char* out_of_range() {
    using namespace game;
    if (play.game.hero.score < 0) return "score below 0";
    if (play.game.hero.lives < 0) return "lives below 0";
    if (play.game.hero.xo < 0 || play.game.hero.xo > level::last_offset) return "hero's column offset outside 0..15";
    if (play.level.ncount < 0 || play.level.ncount > level::max_ncount) return "enemy count outside 0..300";
    if (frme < 0 || frme > 1000 || tme < 0 || tme > 1000) return "a clock outside 0..1000";
    if (play.game.curlev < 1 || play.game.curlev > 3) return "level number outside 1..3";
    if (play.game.spec_flag < 0 || play.game.spec_flag > 6 || play.game.tme3 < 0 || play.game.tme3 > 60) return "power-up state outside its ranges";
    // The camera offsets may equal map_size; only values beyond it fail.
    if (play.level.lxoff < 0 || play.level.lyoff < 0 || play.level.lxoff > level::map_size || play.level.lyoff > level::map_size) return "camera off the map";
    return nullptr;
}

// A run's counts: ticks played, games started, ticks that left a range.
struct Figures {
    long ticks = 0, games = 0;
    int broken = 0;
};

// Plays `ticks` ticks from the level files in the current folder, starting a new game whenever one
// ends; `route` keys first in each game, then random ones.
Figures soak(int number, long ticks, const std::vector<lvtool::Keys>& route, std::mt19937& rng) {
    // An unreadable level file ends the whole program with status 2. `fresh` starts the first game
    // and every later one, and rewinds `at` so each game replays the route from its first key.
    Figures f;
    std::uniform_int_distribution<int> keys(0, 15);
    std::string name = "level" + std::to_string(number) + ".lvx";
    level::Image image;
    if (!level::read_file(name.c_str(), image).ok) std::exit(2);
    std::size_t at = 0;
    bool fresh = true;
    while (f.ticks < ticks) {
        if (fresh) {
            game::headless::reset();
            sim::start(image, number);
            ++f.games;
            at = 0;
            fresh = false;
        }
        // Once the route is used up, or when it is empty, the key byte is a uniform random value
        // 0..15.
        const uint8_t k = at < route.size() ? static_cast<uint8_t>(route[at++]) : static_cast<uint8_t>(keys(rng));
        // A step returning false and a Quit thrown by the headless platform both end the game the
        // same way.
        try {
            fresh = !sim::step(k);
        } catch (const game::headless::Quit&) {
            fresh = true;
        }
        // Clearing the logged samples every tick keeps them from piling up over an hour of ticks.
        game::headless::log.samples.clear();
        ++f.ticks;
        // Only the first five broken ticks are printed. The game then restarts, so one bad state
        // is not counted again on every later tick.
        if (const char* why = out_of_range()) {
            if (++f.broken <= 5) std::fprintf(stderr, "level %d, tick %ld: %s\n", number, f.ticks, why);
            fresh = true;
        }
    }
    return f;
}

}  // namespace

// The working folder becomes RUN_DIR, where the data file and the level files are read by bare
// name. MINUTES defaults to 60.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: brastok_soak RUN_DIR LEVELS_DIR [MINUTES]\n");
        return 2;
    }
    const std::string levels = argv[2];
    const double minutes = argc > 3 ? std::atof(argv[3]) : 60;
    if (chdir(argv[1]) != 0 || install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    set_color_depth(8);
    set_color_conversion(COLORCONV_NONE);
    DATAFILE* data = nullptr;
    const level::Status st = level::open_datafile("brastok.dat", data);
    if (!st.ok) {
        std::fprintf(stderr, "%s\n", st.text.c_str());
        return 2;
    }
    sim::open(data);
    std::mt19937 rng(1);
    // For example, MINUTES 30 gives half of ticks_per_hour, 120 000 ticks at 15 ms.
    const long ticks = static_cast<long>(minutes / 60 * ticks_per_hour);
    int broken = 0;
    for (int n = 1; n <= 3; ++n) {
        std::vector<lvtool::Keys> route;
        std::ifstream in(levels + "/level" + std::to_string(n) + ".route");
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        // A missing or unparsable route file leaves the route empty, so the route run uses random
        // keys from its first tick.
        if (!lvtool::parse_route(text.str(), "route", route, error)) route.clear();
        for (const bool along_route : {false, true}) {
            const auto t0 = std::chrono::steady_clock::now();
            // One generator, seeded 1, serves all six runs, so the whole sequence of keys repeats
            // from one invocation to the next.
            const Figures f = soak(n, ticks, along_route ? route : std::vector<lvtool::Keys>{}, rng);
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            std::printf("level %d, %s: %ld ticks (%.1f min of play) in %.1f s, %ld games, %d ticks out of range\n", n,
                        along_route ? "route then random keys" : "random keys", f.ticks, f.ticks * 0.015 / 60, s,
                        f.games, f.broken);
            broken += f.broken;
        }
    }
    // The exit status is 1 if any tick in any run broke a range.
    return broken == 0 ? 0 : 1;
}
