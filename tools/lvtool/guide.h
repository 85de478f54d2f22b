// guide.h -- a rough count of ticks from each cell to the exit, over the places the hero can stand
#pragma once

#include "level/level_file.h"

#include <vector>

namespace lvtool {

// Built from the map alone: where the hero can stand (his cell and the ground two rows below),
// and the runs, jumps and falls between those places, each with a typical cost in ticks. It
// leads the route search round floors and up stairs; the search itself plays the real ticks.
class Guide {
public:
    static constexpr int far = 1 << 28;  // no way to the exit known

    explicit Guide(const level::Image& image);

    bool has_exit() const { return exit_found; }

    // Ticks to the exit from the hero in column x, row y, as he stands or falls there.
    int ticks(int x, int y) const;

private:
    // Per cell: for places to stand, their cost; else the cost after the fall. Strict: jumps are
    // stopped by the walls in their way; loose: they are not.
    std::vector<int> strict, loose;
    bool exit_found = false;
};

}  // namespace lvtool
