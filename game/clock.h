// clock.h -- the elapsed-time rule every timed step uses on the wrapping frame clock
#pragma once

#include "game/state.h"

namespace game {

// Frame-clock units since `then`; the clock has 1001 values but the correction adds 1000.
inline int elapsed_since(int then) {
    const int now = frme;
    return now >= then ? now - then : now - then + 1000;
}

// A step of `delay` units is due while elapsed is delay + 1 .. delay + 7.
inline bool step_due(int then, int delay) {
    const int e = elapsed_since(then);
    return delay < e && e < delay + 8;
}

}  // namespace game
