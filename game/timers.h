// timers.h -- the frame clock, the pacing counter and the seconds counted from one monotonic clock, as three periodic timers would count them
#pragma once

#include <chrono>
#include <cstdint>

namespace game {

// How many events of each timer: the 10 ms frame clock's, the 15 ms pacing counter's, the seconds'.
struct TimerEvents {
    int64_t frames = 0;
    int64_t ticks = 0;
    int64_t seconds = 0;
    bool operator==(const TimerEvents&) const = default;
};

// The three timers as one clock with absolute deadlines: started at a moment, as if all three were
// installed then, each timer's n-th event falls n of its periods later. The program wakes only when it
// has something to do (the next tick, a retrace) and then takes every event that has fallen since it
// last looked, instead of being woken for each event by a timer thread.
class TimerClock {
public:
    using time_point = std::chrono::nanoseconds;  // since any fixed moment of a monotonic clock

    // The three timers start at `now`, with no event yet.
    void start(time_point now);

    // The events that have fallen since the last call (or the start), up to and including `now`.
    // Moments must not go back; one that does finds no event.
    TimerEvents take(time_point now);

    // When the first 15 ms event after the last call falls: the tick wait sleeps until then.
    time_point next_tick() const;

private:
    time_point origin_{};
    TimerEvents taken_{};  // every event up to the last call
};

// Counts `due` events into the counters, as the timers' steps would one by one: fr_inc adds each
// frame event to frme and tm_inc each second to tme (both only while the timers move the clocks, and
// both wrap from 1000 to 0); timer_sync adds each tick event to sync, wrapping at 256.
void count_events(const TimerEvents& due);

// The tick wait of the main loop on `clock`: counts the events up to now, and while sync is still 0
// sleeps until the next 15 ms event and counts again. A tick that took longer than its 15 ms finds
// sync set and returns at once; one that spans exactly 256 events (or a multiple) finds it 0 and waits
// for one more. `now()` reads the clock, `sleep_until(t)` sleeps to a moment of it.
template <class Now, class SleepUntil>
void wait_for_tick(TimerClock& clock, Now now, SleepUntil sleep_until);

}  // namespace game

#include "game/state.h"

template <class Now, class SleepUntil>
void game::wait_for_tick(TimerClock& clock, Now now, SleepUntil sleep_until) {
    count_events(clock.take(now()));
    while (sync == 0) {
        sleep_until(clock.next_tick());
        count_events(clock.take(now()));
    }
}
