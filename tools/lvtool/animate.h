// animate.h -- a route played with the game's own pictures, written as a GIF animation
#pragma once

#include "route.h"
#include "trial.h"

#include "level/level_file.h"

#include <allegro.h>

#include <string>
#include <vector>

namespace lvtool {

struct AnimateOptions {
    int scale = 1;  // each game pixel as a square of scale x scale, no smoothing
    int every = 1;  // one frame every `every` ticks (and every `every` pictures of a blocking sequence)
    int number = 1;  // played as level `number` (1..3), which picks its backdrop and the level after its exit
};

struct Animation {
    int ticks = 0;         // ticks played
    int frames = 0;        // frames written (identical neighbours merged into one)
    int centiseconds = 0;  // how long the animation runs
    Outcome outcome = Outcome::playing;  // exit, ended (game over), or playing when the keys ran out
};

// Plays `keys` from the start of `image` as level `options.number`, drawing as in play, and writes the shown
// pictures to the GIF file `path` in the play palette: every `every`-th tick, and after the exit
// (or the last life) every `every`-th picture of its sequence. Needs game::sim::open on the real
// data file, with full-size playfield bitmaps and screen. Throws std::runtime_error when the file
// cannot be written.
Animation animate_route(const level::Image& image, const std::vector<Keys>& keys, const DATAFILE* data,
                        const AnimateOptions& options, const std::string& path);

}  // namespace lvtool
