// game_timer_test.cpp -- the timer callbacks' wrapping counters: the limit, and a reset that is never lost
#include "game/clock.h"

#include <gtest/gtest.h>

#include <atomic>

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

}  // namespace
