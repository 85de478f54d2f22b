// play_hero_test.cpp -- the key map, the jumps' worked values, running, the club swing and the animations
#include "play_common.h"

#include "game/hero.h"
#include "game/terrain.h"
#include "game/the_game.h"

#include <vector>

namespace {

using namespace game;
using play_test::Fixture;
namespace sim = game::sim;

// A floor across the map on row 92; the hero starts at (5, 90) and stands on it with yo 2.
Fixture floor_level() {
    Fixture f;
    f.fill(0, 99, 92, 200).start(5, 90);
    return f;
}

// The hero's pixel position, from his cell and in-cell offset.
int px() { return level::to_pixel(play.game.hero.x, play.game.hero.xo); }
int py() { return level::to_pixel(play.game.hero.y, play.game.hero.yo); }

// Collapses each run of one frame to a single entry, so a frame held for several ticks counts
// once. A frame that returns later stays: {51, 52, 52, 51} gives {51, 52, 51}.
std::vector<int> dedup(const std::vector<int>& v) {
    std::vector<int> out;
    for (int f : v)
        if (out.empty() || out.back() != f) out.push_back(f);
    return out;
}

struct KeyCase {
    bool reverse, s, d, space, m;
    int expected;
};

class KeyMap : public Play, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyMap, FirstMatchingTestDecides) {
    const KeyCase c = GetParam();
    start(floor_level());
    play.game.reverse_flag = c.reverse;
    play.game.hero.action = act_stand;
    hold(c.s, c.d, c.space, c.m);
    // Runs one chk_action on the keys as the input layer took them. A jump also sets airborne and
    // plays sample 520, and the club sets wacking.
    chk_action(play);
    EXPECT_EQ(play.game.hero.action, c.expected);
    const bool jump = c.expected == act_jump_left || c.expected == act_jump_right || c.expected == act_jump_up;
    EXPECT_EQ(play.game.hero.airborne, jump ? 1 : 0);
    EXPECT_EQ(play.game.hero.wacking, c.expected == act_wack ? 1 : 0);
    EXPECT_EQ(samples(), jump ? std::vector<int>{520} : std::vector<int>{});
}

// S is left, D right, space jump and M club. A jump beats a run, a run beats the club, and S wins
// over D: S + D runs left, S + D + space jumps left, space + M jumps up, and D + M runs right.
INSTANTIATE_TEST_SUITE_P(Plain, KeyMap, ::testing::Values(
    KeyCase{false, true, false, true, false, act_jump_left},
    KeyCase{false, false, true, true, false, act_jump_right},
    KeyCase{false, true, false, false, false, act_run_left},
    KeyCase{false, false, true, false, false, act_run_right},
    KeyCase{false, false, false, true, false, act_jump_up},
    KeyCase{false, false, false, false, true, act_wack},
    KeyCase{false, true, true, false, false, act_run_left},
    KeyCase{false, true, true, true, false, act_jump_left},
    KeyCase{false, false, false, true, true, act_jump_up},
    KeyCase{false, false, true, false, true, act_run_right},
    KeyCase{false, false, false, false, false, act_stand}));

// Reversed swaps S with D and space with M: D + M jumps left, M alone jumps up, space alone
// swings, D + S runs left, and S + space runs right.
INSTANTIATE_TEST_SUITE_P(Reversed, KeyMap, ::testing::Values(
    KeyCase{true, false, true, false, true, act_jump_left},
    KeyCase{true, true, false, false, true, act_jump_right},
    KeyCase{true, false, true, false, false, act_run_left},
    KeyCase{true, true, false, false, false, act_run_right},
    KeyCase{true, false, false, false, true, act_jump_up},
    KeyCase{true, false, false, true, false, act_wack},
    KeyCase{true, true, true, false, false, act_run_left},
    KeyCase{true, false, false, true, true, act_jump_up},
    KeyCase{true, true, false, true, false, act_run_right},
    KeyCase{true, true, true, false, true, act_jump_left}));

// With either airborne or wacking set, held keys leave the action unchanged and play no sound.
TEST_F(Play, NoKeyStartsAnythingDuringAJumpOrASwing) {
    start(floor_level());
    for (int flag = 0; flag < 2; ++flag) {
        play.game.hero.action = act_jump_right;
        play.game.hero.airborne = flag == 0;
        play.game.hero.wacking = flag == 1;
        hold(true, false, true, true);
        chk_action(play);
        EXPECT_EQ(play.game.hero.action, act_jump_right);
    }
    EXPECT_TRUE(samples().empty());
}

struct JumpCase {
    const char* name;
    int speed, jheight, jlength;
    // apex_tick is the last rising tick, descent_tick the first falling one, and rise the height
    // gained by the apex.
    int apex_tick, descent_tick, rise;
};

class Jump : public Play, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(Jump, SidewaysJumpRisesFliesLevelAndFalls) {
    const JumpCase c = GetParam();
    start(floor_level());
    // Three idle ticks settle the hero on the floor with yo 2.
    sim::run(3, sim::none);
    ASSERT_EQ(play.game.hero.yo, 2);
    play.game.hero.speed = c.speed;
    play.game.hero.jheight = c.jheight;
    play.game.hero.jlength = c.jlength;
    std::vector<int> xs{px()}, ys{py()}, frames;
    sim::step(sim::key_d | sim::key_space);
    do {
        xs.push_back(px());
        ys.push_back(py());
        frames.push_back(play.game.hero.frame);
    } while (play.game.hero.airborne == 1 && sim::step(sim::none) && xs.size() < 300);
    ASSERT_EQ(play.game.hero.airborne, 0);
    // ys[0] is the height before the key. Ticks 1 to apex_tick rise by speed, the ticks up to
    // descent_tick stay level, and x gains speed on every tick through descent_tick.
    for (int t = 1; t <= c.apex_tick; ++t) EXPECT_EQ(ys[t], ys[t - 1] - c.speed) << "tick " << t;
    for (int t = c.apex_tick + 1; t < c.descent_tick; ++t) EXPECT_EQ(ys[t], ys[t - 1]) << "tick " << t;
    EXPECT_EQ(ys[c.descent_tick], ys[c.descent_tick - 1] + c.speed);
    EXPECT_EQ(ys[0] - ys[c.apex_tick], c.rise);
    for (int t = 1; t <= c.descent_tick; ++t) EXPECT_EQ(xs[t], xs[t - 1] + c.speed) << "tick " << t;
    EXPECT_EQ(play.game.hero.action, act_stand);
    EXPECT_EQ(samples(), std::vector<int>{520});
    if (c.speed == 2) {  // long enough for every jump frame; the last is held, 58 never shows
        frames.pop_back();  // the landing tick
        EXPECT_EQ(dedup(frames), (std::vector<int>{54, 55, 53, 57}));
    }
}

// rise is apex_tick times speed: 17 × 2 = 34 for the normal jump, 9 × 4 = 36 and 6 × 6 = 36 with
// more speed, and 34 × 2 = 68 with double jheight and jlength.
INSTANTIATE_TEST_SUITE_P(PowerUps, Jump, ::testing::Values(
    JumpCase{"normal", 2, 33, 44, 17, 23, 34},
    JumpCase{"double_speed", 4, 33, 44, 9, 12, 36},
    JumpCase{"triple_speed", 6, 33, 44, 6, 8, 36},
    JumpCase{"double_jump", 2, 66, 88, 34, 45, 68}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Play, JumpUpRisesThirtyTwoPixelsAndSinksInTheApexTick) {
    start(floor_level());
    sim::run(3, sim::none);
    const int x0 = px();
    std::vector<int> ys{py()};
    sim::step(sim::key_space);
    ys.push_back(py());
    while (play.game.hero.airborne == 1 && ys.size() < 100) {
        sim::step(sim::none);
        ys.push_back(py());
    }
    // Ticks 1 to 16 rise 2 pixels each, 32 in all. Tick 17 stays level, tick 18 falls 2, and he
    // lands back at the start height with x unchanged.
    for (int t = 1; t <= 16; ++t) EXPECT_EQ(ys[t], ys[t - 1] - 2) << "tick " << t;
    EXPECT_EQ(ys[17], ys[16]);
    EXPECT_EQ(ys[18], ys[17] + 2);
    EXPECT_EQ(ys[0] - ys[17], 32);
    EXPECT_EQ(ys.back(), ys[0]);
    EXPECT_EQ(px(), x0);
}

TEST_F(Play, RunCyclesSevenFramesEverySevenOrEightUnits) {
    start(floor_level());
    sim::run(3, sim::none);
    std::vector<int> frames, changed_at;
    int last = -1;
    for (int t = 0; t < 80; ++t) {
        // frme read before the step timestamps each frame change, so the gaps between changes are
        // in frme units; gaps are checked only from the third change on.
        const int before = frme;
        sim::step(sim::key_d);
        if (play.game.hero.frame != last) changed_at.push_back(before);
        last = play.game.hero.frame;
        frames.push_back(play.game.hero.frame);
    }
    const std::vector<int> seen = dedup(frames);
    ASSERT_GE(seen.size(), 9u);
    // The first nine runs follow hrun and wrap after its seventh frame.
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(seen[i], hrun[i % 7]);
    for (size_t i = 2; i < changed_at.size(); ++i) {
        const int gap = changed_at[i] - changed_at[i - 1];
        EXPECT_TRUE(gap == 7 || gap == 8) << gap;
    }
    EXPECT_EQ(play.game.hero.dir, 1);
    // 80 ticks of 2 pixels put him 160 pixels right of column 5's left edge, facing right.
    EXPECT_EQ(px(), 5 * level::cell_px + 80 * 2);
}

TEST_F(Play, RunningIntoAWallTurnsAndAnimatesWithoutMoving) {
    Fixture f = floor_level();
    // A wall tile at column 6, row 91, just right of the hero and above the floor.
    f.put(6, 91, 192);
    start(f);
    sim::run(3, sim::none);
    play.game.hero.dir = 0;
    std::vector<int> frames;
    for (int t = 0; t < 40; ++t) {
        sim::step(sim::key_d);
        frames.push_back(play.game.hero.frame);
    }
    EXPECT_EQ(play.game.hero.x, 5);
    EXPECT_EQ(play.game.hero.xo, 2);
    EXPECT_EQ(play.game.hero.dir, 1);
    // Holding D only turns him to dir 1 and keeps the run animation changing; he stays at column
    // 5, offset 2.
    EXPECT_GE(dedup(frames).size(), 4u);
}

TEST_F(Play, RunningStaysInsideTheMapAtTheLeftEdge) {
    start(floor_level());
    play.game.hero.x = 0;
    play.game.hero.xo = 2;
    play.game.hero.speed = 4;
    play.game.hero.action = act_run_left;
    // can_mve runs first and must allow moving left, so the stop at offset 0 does not come from a
    // blocked move.
    can_mve(play);
    ASSERT_EQ(play.tick.can_mve_left, 1);
    do_action(play);
    // A 4-pixel step from offset 2 would pass the map's left edge. He is held at 0, 0 and the run
    // ends.
    EXPECT_EQ(play.game.hero.x, 0);
    EXPECT_EQ(play.game.hero.xo, 0);
    EXPECT_EQ(play.game.hero.action, act_stand);
}

TEST_F(Play, HeldClubSwingsSixFramesThenEnds) {
    start(floor_level());
    sim::run(3, sim::none);
    std::vector<int> frames;
    bool started = false;
    for (int t = 0; t < 60; ++t) {
        sim::step(sim::key_m);
        // Frames before the swing's first frame, 51, are not recorded.
        if (play.game.hero.frame == 51) started = true;
        if (!started) continue;
        frames.push_back(play.game.hero.frame);
        if (play.game.hero.wacking == 0) break;
    }
    ASSERT_TRUE(started);
    EXPECT_EQ(play.game.hero.wacking, 0);
    EXPECT_EQ(play.game.hero.action, act_stand);
    EXPECT_EQ(dedup(frames), (std::vector<int>{51, 52, 56, 52, 51, 50}));
}

TEST_F(Play, ClubReleasedBeforeTheFirstStepGivesNoSwing) {
    start(floor_level());
    sim::run(3, sim::none);
    // One tick of M followed by release starts no swing, and frame 51 never appears.
    sim::step(sim::key_m);
    EXPECT_EQ(play.game.hero.wacking, 0);
    EXPECT_EQ(play.game.hero.action, act_stand);
    for (int t = 0; t < 20; ++t) {
        sim::step(sim::none);
        EXPECT_NE(play.game.hero.frame, 51);
    }
}

TEST_F(Play, ClubSwingHaltsAFallAndWalkingOffALedgeIsNotAJump) {
    Fixture f;
    // Floor on row 99 with the hero at row 80, so he falls from the start.
    f.fill(0, 99, 99, 200).start(5, 80);
    start(f);
    sim::run(2, sim::none);
    EXPECT_EQ(play.game.hero.airborne, 0);  // falling without a jump
    const int y0 = py();
    // Holding the club for 30 ticks keeps him at the same height in mid-air.
    sim::run(30, sim::key_m);
    EXPECT_EQ(py(), y0);
    // Once the swing in progress ends, wacking is 0 and falling resumes.
    sim::run(25, sim::none);  // the swing under way ends first
    EXPECT_EQ(play.game.hero.wacking, 0);
    EXPECT_GT(py(), y0);
}

TEST_F(Play, LostLifeDuringAJumpFinishesTheJumpFromTheStart) {
    start(floor_level());
    sim::run(3, sim::none);
    sim::run(5, sim::key_d | sim::key_space);
    play.tick.hero_hit2 = 1;
    sim::step(sim::none);  // check_dead takes the life at the end of the tick
    // Setting hero_hit2 five ticks into the jump costs a life and puts him back at (5, 90), still
    // airborne in the same right jump. The jump restarts: the next tick rises 2 and moves right 2
    // from column 5's edge.
    EXPECT_EQ(play.game.hero.lives, 2);
    EXPECT_EQ(play.game.hero.x, 5);
    EXPECT_EQ(play.game.hero.y, 90);
    EXPECT_EQ(play.game.hero.airborne, 1);
    EXPECT_EQ(play.game.hero.action, act_jump_right);
    const int y0 = py();
    sim::step(sim::none);
    EXPECT_EQ(py(), y0 - 2);
    EXPECT_EQ(px(), 5 * level::cell_px + 2);
}

}  // namespace
