// clock.h -- the elapsed-time rule every timed step uses on the wrapping frame clock
#pragma once

#include "game/state.h"

#include <cstdint>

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

// `steps` timer steps of a counter that runs 0..limit and wraps to 0, as a single atomic change: a reset
// to 0 between the read and the write makes the write fail and count from 0 instead of being
// overwritten with the old value plus the steps.
template <class Counter>
void advance_wrapping(Counter& counter, int limit, int64_t steps = 1) {
    const int64_t values = int64_t{limit} + 1;
    int now = counter.load();
    for (;;) {
        const int64_t from = now > limit ? limit : now;
        const int next = static_cast<int>((from + steps % values) % values);
        if (counter.compare_exchange_weak(now, next)) return;
    }
}

}  // namespace game
