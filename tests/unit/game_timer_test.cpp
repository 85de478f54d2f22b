// game_timer_test.cpp -- the timers' wrapping counters, and the three timers counted from one clock as periodic timers count them
#include "game/clock.h"
#include "game/state.h"
#include "game/timers.h"
#include "tests/support/recording_platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// A counter that lets the main flow's reset to 0 land between the callback's read and its write,
// the moment a read-then-write callback would overwrite it with the old value plus one.
struct InterleavedReset {
    int value;
    bool reset_pending = true;
    int load() {
        const int seen = value;
        if (reset_pending) {
            value = 0;
            reset_pending = false;
        }
        return seen;
    }
    bool compare_exchange_weak(int& expected, int desired) {
        if (value != expected) {
            expected = value;
            return false;
        }
        value = desired;
        return true;
    }
};

TEST(TimerCounter, CountsToTheLimitThenWrapsToZero) {
    const struct {
        int before, after;
    } steps[] = {{0, 1}, {998, 999}, {999, 1000}, {1000, 0}};
    for (const auto& s : steps) {
        std::atomic<int> counter{s.before};
        game::advance_wrapping(counter, 1000);
        EXPECT_EQ(counter, s.after) << s.before;
    }
}

TEST(TimerCounter, AResetBetweenReadAndWriteIsKept) {
    for (int before : {500, 1000}) {
        InterleavedReset counter{before};
        game::advance_wrapping(counter, 1000);
        EXPECT_EQ(counter.value, 1) << "from " << before << ": the reset to 0 and then one count";
    }
}

TEST(TimerCounter, ManyStepsAtOnceAreThatManySingleSteps) {
    for (int before : {0, 1, 500, 999, 1000}) {
        for (int64_t steps : {int64_t{0}, int64_t{1}, int64_t{2}, int64_t{1000}, int64_t{1001}, int64_t{1002}, int64_t{123457}}) {
            std::atomic<int> at_once{before}, one_by_one{before};
            game::advance_wrapping(at_once, 1000, steps);
            for (int64_t i = 0; i < steps; ++i) game::advance_wrapping(one_by_one, 1000);
            EXPECT_EQ(at_once, one_by_one) << before << " + " << steps;
        }
    }
}

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// Three periodic timers as the library runs them: each fires at every whole multiple of its period
// after the start, one event at a time and in time order, and each event runs its callback once.
class PeriodicTimers {
public:
    int frme = 0, tme = 0;
    uint8_t sync = 0;

    // Fires every event up to and including `now`; frme and tme count only while `moving`.
    void run_until(nanoseconds now, bool moving) {
        for (;;) {
            auto next = std::min_element(next_.begin(), next_.end());
            if (*next > now) return;
            const auto which = static_cast<std::size_t>(next - next_.begin());
            if (which == 0 && moving) frme = frme >= 1000 ? 0 : frme + 1;
            if (which == 1) ++sync;
            if (which == 2 && moving) tme = tme >= 1000 ? 0 : tme + 1;
            *next += periods_[which];
        }
    }

private:
    std::array<nanoseconds, 3> periods_{milliseconds(10), milliseconds(15), milliseconds(1000)};
    std::array<nanoseconds, 3> next_ = periods_;
};

class TimerClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::recording::reset();
        game::frme = 0;
        game::sync = 0;
        game::tme = 0;
    }
    void TearDown() override { game::recording::reset(); }

    static void hold(bool held) { game::recording::log.held_still = held; }
};

// Two simulated hours read at random moments: short gaps as between ticks and retraces, moments right on
// an event, and now and then seconds at once as in a blocking sequence; the main flow resetting a count
// now and then, and play held still for stretches. The counts are those of three periodic timers at
// every moment.
TEST_F(TimerClockTest, CountsAsThreePeriodicTimersOverALongRun) {
    std::mt19937_64 random(20261218);
    const nanoseconds start = std::chrono::hours(50);  // the clock's origin is anywhere
    game::TimerClock clock;
    clock.start(start);
    PeriodicTimers timers;
    bool held = false;
    nanoseconds t{0};
    long moments = 0, resets = 0, holds = 0;
    game::TimerEvents total;
    while (t < std::chrono::hours(2)) {
        const int kind = static_cast<int>(random() % 100);
        if (kind < 70)
            t += nanoseconds(static_cast<int64_t>(random() % 20'000'000));
        else if (kind < 99)
            t = (t / milliseconds(5) + 1 + static_cast<int64_t>(random() % 4)) * milliseconds(5);  // on an event
        else
            t += milliseconds(1000 + static_cast<int64_t>(random() % 4000));
        const game::TimerEvents due = clock.take(start + t);
        total.frames += due.frames;
        total.ticks += due.ticks;
        total.seconds += due.seconds;
        game::count_events(due);
        timers.run_until(t, !held);
        ASSERT_EQ(game::frme, timers.frme) << "at " << t.count() << " ns";
        ASSERT_EQ(game::sync, timers.sync) << "at " << t.count() << " ns";
        ASSERT_EQ(game::tme, timers.tme) << "at " << t.count() << " ns";
        ++moments;
        const int act = static_cast<int>(random() % 100);
        if (act == 0) {
            game::frme = timers.frme = 0;
            game::tme = timers.tme = 0;
            ++resets;
        } else if (act == 1) {
            game::sync = timers.sync = 0;
            ++resets;
        } else if (act == 2) {
            held = !held;
            hold(held);
            ++holds;
        }
    }
    EXPECT_EQ(total.frames, t / milliseconds(10));
    EXPECT_EQ(total.ticks, t / milliseconds(15));
    EXPECT_EQ(total.seconds, t / std::chrono::seconds(1));
    EXPECT_GT(moments, 150'000);
    EXPECT_GT(resets, 2000);
    EXPECT_GT(holds, 1000);
}

TEST_F(TimerClockTest, AMomentOnAnEventCountsItAndTheNextTickIsOnePeriodOn) {
    game::TimerClock clock;
    const nanoseconds start = milliseconds(7);
    clock.start(start);
    EXPECT_EQ(clock.next_tick(), start + milliseconds(15));
    EXPECT_EQ(clock.take(start + milliseconds(15) - nanoseconds(1)), (game::TimerEvents{1, 0, 0}));
    EXPECT_EQ(clock.next_tick(), start + milliseconds(15));
    EXPECT_EQ(clock.take(start + milliseconds(15)), (game::TimerEvents{0, 1, 0}));
    EXPECT_EQ(clock.next_tick(), start + milliseconds(30));
    EXPECT_EQ(clock.take(start + milliseconds(1000)), (game::TimerEvents{99, 65, 1}));
    EXPECT_EQ(clock.take(start + milliseconds(500)), (game::TimerEvents{})) << "a moment that goes back finds nothing";
    EXPECT_EQ(clock.take(start + milliseconds(1010)), (game::TimerEvents{1, 1, 0})) << "the 67th tick at 1005 ms";
}

// The main loop's wait on a fake clock: a tick starts by taking the events so far and clearing sync, works
// for a while, then waits. `late` is how long after its moment each sleep ends.
struct TickRun {
    game::TimerClock clock;
    nanoseconds now{0};
    nanoseconds late{0};
    std::vector<nanoseconds> sleeps;  // the moments slept to

    TickRun() { clock.start(now); }

    // One tick that works `work` long; the moment the next tick starts.
    nanoseconds tick(nanoseconds work) {
        game::count_events(clock.take(now));
        game::sync = 0;
        now += work;
        game::wait_for_tick(clock, [this] { return now; }, [this](nanoseconds until) {
            sleeps.push_back(until);
            now = std::max(now, until) + late;
        });
        return now;
    }
};

TEST_F(TimerClockTest, TheTickWaitSleepsToTheNextEventAfterTheTickStarted) {
    const struct {
        const char* name;
        nanoseconds work;       // of the second tick, which starts right on an event (15 ms)
        nanoseconds next_start; // of the third tick
        std::size_t sleeps;     // in the second tick's wait
    } cases[] = {
        {"a short tick waits for the next event", milliseconds(2), milliseconds(30), 1},
        {"a tick of 14.9 ms still waits", nanoseconds(14'900'000), milliseconds(30), 1},
        {"a tick of 40 ms is followed at once", milliseconds(40), milliseconds(55), 0},
        {"a tick over 255 events is followed at once", milliseconds(15 * 255 + 1), milliseconds(15 + 15 * 255 + 1), 0},
        {"a tick over exactly 256 events finds sync 0 and waits one more", milliseconds(15 * 256 + 1),
         milliseconds(15 * 258), 1},
        {"so does one over 512", milliseconds(15 * 512 + 3), milliseconds(15 * 514), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TickRun run;
        ASSERT_EQ(run.tick(milliseconds(1)), milliseconds(15));
        run.sleeps.clear();
        EXPECT_EQ(run.tick(c.work), c.next_start);
        EXPECT_EQ(run.sleeps.size(), c.sleeps);
    }
}

// Late wake-ups never move the grid: the deadlines are absolute, so an hour of ticks that wake up to
// 3 ms late still starts every tick on its own 15 ms event and runs 240000 of them.
TEST_F(TimerClockTest, LateWakeUpsDoNotDriftTheTicks) {
    std::mt19937 random(7);
    TickRun run;
    long ticks = 0;
    nanoseconds start{0};
    while (start < std::chrono::hours(1)) {
        run.late = nanoseconds(static_cast<int64_t>(random() % 3'000'000));
        const nanoseconds work = nanoseconds(static_cast<int64_t>(random() % 9'000'000));
        run.sleeps.clear();
        start = run.tick(work);
        ++ticks;
        ASSERT_EQ(run.sleeps.size(), 1u);
        ASSERT_EQ(run.sleeps[0], (ticks * milliseconds(15))) << "tick " << ticks;
    }
    EXPECT_EQ(ticks, 240'000);
}

}  // namespace
