// search.h -- finds keys that take the hero from a level's start to its exit, by playing the game's own ticks
#pragma once

#include "route.h"

#include "level/level_file.h"

#include <string>
#include <vector>

namespace lvtool {

struct SearchOptions {
    bool enemies = false;          // play with the enemies; without them the search is much smaller
    int max_route_ticks = 20000;   // longest route considered (five minutes of play)
    long max_ticks_run = 4000000;  // budget of simulated ticks for the whole search
    double weight = 3.0;           // how strongly the search is drawn towards the exit
    int threads = 0;               // threads that play the candidates: 0 one a core, 1 the caller's alone
};

struct SearchResult {
    bool found = false;
    std::vector<Keys> keys;  // the route, the exit tick included
    long ticks_run = 0;      // simulated ticks spent
    long states = 0;         // distinct situations reached
    std::string why_not;     // when not found
    int closest_x = -1, closest_y = -1;  // the hero's cell nearest the exit that the search reached
};

// A best-first search over what the hero can do whenever he may act (run a step, jump three ways,
// wait and, with enemies, club). Every candidate is played by the real tick code, so a route found
// is a route that works; one that loses a life is dropped. Needs game::sim::open and the headless
// platform. The level is played as level `number`. With more than one thread, helpers play the
// moves of the situations likely to be tried next, ahead of the search, which takes them up in the
// order one thread would: the route, the situations and the ticks counted are the same.
SearchResult find_route(const level::Image& image, int number, const SearchOptions& options);

}  // namespace lvtool
