// timers.cpp -- the three timers' events from one clock, and their steps on the counters
#include "game/timers.h"

#include "game/clock.h"
#include "game/replay.h"
#include "game/state.h"
#include "level/timing.h"

#include <algorithm>

namespace game {

namespace {

constexpr std::chrono::nanoseconds frame_period = std::chrono::milliseconds(10);
constexpr std::chrono::nanoseconds tick_period = std::chrono::milliseconds(level::tick_ms);
constexpr std::chrono::nanoseconds second_period = std::chrono::seconds(1);

// The timers' steps, each run once for every event of its timer. A recorded or replayed game
// advances frme and tme from its ticks instead, and a paused game not at all.
void fr_inc(int64_t events) {
    if (timers_move_clocks()) advance_wrapping(frme, 1000, events);
}

void timer_sync(int64_t events) { sync = static_cast<uint8_t>(sync + events % 256); }

void tm_inc(int64_t events) {
    if (timers_move_clocks()) advance_wrapping(tme, 1000, events);
}

}  // namespace

void TimerClock::start(time_point now) {
    origin_ = now;
    taken_ = TimerEvents{};
}

TimerEvents TimerClock::take(time_point now) {
    const time_point since = std::max(now - origin_, time_point{});
    const TimerEvents fallen{since / frame_period, since / tick_period, since / second_period};
    const TimerEvents due{std::max<int64_t>(fallen.frames - taken_.frames, 0),
                          std::max<int64_t>(fallen.ticks - taken_.ticks, 0),
                          std::max<int64_t>(fallen.seconds - taken_.seconds, 0)};
    taken_.frames += due.frames;
    taken_.ticks += due.ticks;
    taken_.seconds += due.seconds;
    return due;
}

TimerClock::time_point TimerClock::next_tick() const { return origin_ + (taken_.ticks + 1) * tick_period; }

void count_events(const TimerEvents& due) {
    if (due.frames > 0) fr_inc(due.frames);
    if (due.ticks > 0) timer_sync(due.ticks);
    if (due.seconds > 0) tm_inc(due.seconds);
}

}  // namespace game
