// play_enemies_test.cpp -- patrols and their turning points, and the animation shared by every enemy of a type
#include "play_common.h"

#include "game/enemies.h"
#include "game/the_game.h"

#include <algorithm>
#include <vector>

namespace {

using namespace game;
using play_test::Fixture;
namespace sim = game::sim;

// An enemy's pixel x, from its cell cx and offset xo.
int left_edge(const Nasty& n) { return level::to_pixel(n.cx, n.xo); }

TEST_F(Play, PatrolTurnsEnteringEachEndAndIgnoresWallsAndTheHerosSpeed) {
    Fixture f;
    // Tile 192 fills columns 9 to 13 on rows 50 and 51, across the patrol of slot 1 (type 0,
    // column 10, row 50, second end 12).
    f.fill(9, 13, 50, 192).fill(9, 13, 51, 192).enemy(1, 0, 10, 50, 12);
    start(f);
    // A fast hero must not change the enemy's 2 pixels a tick.
    play.game.hero.speed = 6;
    Nasty& n = play.level.nasty[1];
    std::vector<int> turns;  // left edge at each turn
    int low = 1 << 20, high = -1, flip = n.flip;
    for (int t = 0; t < 200; ++t) {
        const int before = left_edge(n);
        mve_nasties(play);
        ASSERT_EQ(std::abs(left_edge(n) - before), 2);
        ASSERT_EQ(n.cy, 50);
        if (n.flip != flip) turns.push_back(left_edge(n));
        flip = n.flip;
        // The first 20 ticks are skipped so the range covers only the patrol between its turns.
        if (t > 20) {
            low = std::min(low, left_edge(n));
            high = std::max(high, left_edge(n));
        }
    }
    ASSERT_GE(turns.size(), 4u);
    // Turns happen on entering each end: at the start of column 12, then 14 pixels into column 10,
    // then at 12 again.
    EXPECT_EQ(turns[0], 12 * level::cell_px);
    EXPECT_EQ(turns[1], 10 * level::cell_px + 14);
    EXPECT_EQ(turns[2], 12 * level::cell_px);
    EXPECT_EQ(low, 10 * level::cell_px + 14);
    EXPECT_EQ(high, 12 * level::cell_px);
}

TEST_F(Play, PatrolWithItsSecondEndOnTheLeftWalksLeftFirst) {
    Fixture f;
    f.enemy(1, 0, 10, 50, 7);
    start(f);
    Nasty& n = play.level.nasty[1];
    mve_nasties(play);
    // The second end, 7, lies left of the start, so the first step is 2 pixels left with flip
    // still 0.
    EXPECT_EQ(left_edge(n), 10 * level::cell_px - 2);
    EXPECT_EQ(n.flip, 0);
    int t = 1;
    while (n.flip == 0 && t < 100) {
        mve_nasties(play);
        ++t;
    }
    EXPECT_EQ(left_edge(n), 7 * level::cell_px + 14);
    // After the turn the ends read x 7 and x2 10.
    EXPECT_EQ(n.x, 7);
    EXPECT_EQ(n.x2, 10);
}

TEST_F(Play, UnsetSecondEndPatrolsFromColumnMinusOne) {
    Fixture f;
    // A second end of -1 patrols from column 3 into column -1, left of the map's first column.
    f.enemy(1, 0, 3, 50, -1);
    start(f);
    Nasty& n = play.level.nasty[1];
    int low = 1 << 20, high = -(1 << 20);
    for (int t = 0; t < 300; ++t) {
        mve_nasties(play);
        low = std::min(low, left_edge(n));
        high = std::max(high, left_edge(n));
    }
    EXPECT_EQ(low, -level::cell_px + 14);
    EXPECT_EQ(high, 3 * level::cell_px);
}

TEST_F(Play, SameColumnPatrolTurnsSevenTimesThenWalksAway) {
    Fixture f;
    f.enemy(1, 0, 20, 50, 20);
    start(f);
    Nasty& n = play.level.nasty[1];
    int turns = 0;
    for (int t = 0; t < 7; ++t) {
        const int flip = n.flip;
        mve_nasties(play);
        turns += n.flip != flip;
    }
    EXPECT_EQ(turns, 7);
    // With the same column at both ends it turns on each of the first seven ticks, ending with
    // flip 1.
    EXPECT_EQ(n.flip, 1);
    for (int t = 0; t < 400; ++t) {
        const int before = left_edge(n), flip = n.flip;
        mve_nasties(play);
        ASSERT_EQ(left_edge(n), before + 2);
        ASSERT_EQ(n.flip, flip);
    }
    // After 400 ticks of 2 pixels right with no turn, it is past column 60.
    EXPECT_GT(n.cx, 60);
}

// The frame shown by every enemy of `type` after each of `ticks` ticks; all must agree.
std::vector<int> shared_frames(int type, int ticks, std::vector<int>& step_units) {
    std::vector<int> frames;
    int last_change = 0, last = -1;
    for (int t = 0; t < ticks; ++t) {
        sim::step(sim::none);
        int frame = -1;
        // Slots run from 0 to ncount inclusive; slots of other types are skipped.
        for (int i = 0; i <= play.level.ncount; ++i) {
            if (play.level.nasty[i].type != type) continue;
            if (frame == -1) frame = play.level.nasty[i].frame;
            EXPECT_EQ(play.level.nasty[i].frame, frame) << "slot " << i << " tick " << t;
        }
        // Records the frme units between frame changes. The first entry counts from the first tick
        // rather than from a change, so callers skip it.
        if (frame != last && last != -1) {
            step_units.push_back(frme - last_change);
            last_change = frme;
        } else if (last == -1) {
            last_change = frme;
        }
        last = frame;
        frames.push_back(frame);
    }
    return frames;
}

class SharedAnimation : public Play, public ::testing::WithParamInterface<int> {};

TEST_P(SharedAnimation, EveryEnemyOfATypeShowsTheTypesFrame) {
    const int t = GetParam();
    Fixture f;
    f.fill(0, 99, 92, 200).start(5, 90);
    // Slots 2 and 7 have type t, and slot 4 has the next type, whose frames need not match.
    f.enemy(2, t, 30, 60, 40).enemy(4, (t + 1) % enemy_types, 30, 60, 40).enemy(7, t, 60, 20, 50);
    start(f);
    EXPECT_EQ(play.level.nasty[2].frame, nme2[t]);  // until the first animation
    std::vector<int> units;
    const std::vector<int> frames = shared_frames(t, 300, units);
    // The frames run through the type's cycle, each shown for its delay plus 1 or 2 units.
    for (size_t k = 0; k < frames.size(); ++k) {
        bool in_cycle = false;
        // Each type owns seven nmve entries from t * 7, and its first nfr[t] are the cycle. At
        // least one entry is checked even when nfr[t] is 0.
        for (int i = 0; i < std::max(nfr[t], 1); ++i) in_cycle |= frames[k] == nmve[t * 7 + i];
        ASSERT_TRUE(in_cycle) << frames[k];
    }
    if (nfr[t] > 1) {
        ASSERT_GT(units.size(), 3u);
        for (size_t k = 1; k < units.size(); ++k)
            EXPECT_TRUE(units[k] == ndly2[t] + 1 || units[k] == ndly2[t] + 2) << units[k];
    } else {
        // A single-frame type ends on its first cycle entry, except type 2, which ends on frame 0.
        EXPECT_EQ(frames.back(), t == 2 ? 0 : nmve[t * 7]);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, SharedAnimation, ::testing::Values(1, 2, 5, 7, 8, 12, 13));

TEST_F(Play, DefeatingOneEnemyLeavesItsTypesAnimationAlone) {
    Fixture f;
    f.fill(0, 99, 92, 200).start(5, 90).enemy(1, 8, 30, 60, 40).enemy(2, 8, 50, 60, 40);
    start(f);
    std::vector<int> units;
    shared_frames(8, 40, units);
    // Slot 1 is emptied, every field -1 except its frame. Slot 2 must keep changing frame every 16
    // or 17 units on its own.
    play.level.nasty[1] = {-1, -1, -1, -1, -1, -1, -1, play.level.nasty[1].frame, -1, -1, -1};
    units.clear();
    const std::vector<int> frames = shared_frames(8, 200, units);
    ASSERT_GT(units.size(), 3u);
    for (size_t k = 1; k < units.size(); ++k) EXPECT_TRUE(units[k] == 16 || units[k] == 17) << units[k];
    EXPECT_EQ(play.level.nasty[1].cx, -1);  // an empty slot is neither moved nor animated
}

}  // namespace
