// play_pickups_test.cpp -- which items the hero takes, every item's sound and effect, and the power-up countdown
#include "play_common.h"

#include "game/lives.h"
#include "game/pickups.h"
#include "game/the_game.h"

#include <limits>
#include <string>
#include <vector>

namespace {

using namespace game;
using play_test::Fixture;
namespace sim = game::sim;

// The four cells around a hero in cell (20, 50).
enum Where { upper_own, upper_next, lower_next, lower_own };
// Indexed by Where: the hero's own column is 20 and the column ahead is 21, each at row 50 and the
// row below.
constexpr int where_x[] = {20, 21, 21, 20};
constexpr int where_y[] = {50, 50, 51, 51};

struct ReachCase {
    const char* name;
    int dir, xo;
    Where where;
    bool taken;
};

class Reach : public Play, public ::testing::WithParamInterface<ReachCase> {};

// Item 139 is placed in one cell. A taken item leaves -1 in the cell, adds 100 points and plays
// 524. Facing dir 1, the hero takes from column 21 only when xo is at least 1, and never from its
// own column. Facing dir 0, it takes from its own column for xo 0 to 7 but not 8, and never from
// column 21.
TEST_P(Reach, FacingAndOffsetDecide) {
    const ReachCase c = GetParam();
    start(Fixture{}.start(5, 5).put(where_x[c.where], where_y[c.where], 139));
    play.game.hero.x = 20;
    play.game.hero.y = 50;
    play.game.hero.xo = c.xo;
    play.game.hero.dir = c.dir;
    col_detect(play);
    EXPECT_EQ(cell(play, where_x[c.where], where_y[c.where]), c.taken ? -1 : 139);
    EXPECT_EQ(play.game.hero.score, c.taken ? 100 : 0);
    EXPECT_EQ(samples(), c.taken ? std::vector<int>{524} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Cells, Reach, ::testing::Values(
    ReachCase{"right_xo_0", 1, 0, upper_next, false},
    ReachCase{"right_xo_0_own", 1, 0, upper_own, false},
    ReachCase{"right_xo_1", 1, 1, upper_next, true},
    ReachCase{"right_xo_15_lower", 1, 15, lower_next, true},
    ReachCase{"right_behind", 1, 5, upper_own, false},
    ReachCase{"right_behind_lower", 1, 5, lower_own, false},
    ReachCase{"left_xo_0", 0, 0, upper_own, true},
    ReachCase{"left_xo_7_lower", 0, 7, lower_own, true},
    ReachCase{"left_xo_8", 0, 8, upper_own, false},
    ReachCase{"left_next_column", 0, 3, upper_next, false},
    ReachCase{"left_next_lower", 0, 3, lower_next, false}),
    [](const auto& test) { return std::string(test.param.name); });

// An extra life, 141, sits above a points item, 139, in the column the hero reaches. Both cells
// are cleared, but only the lower item's sound, score and effect apply.
TEST_F(Play, UpperAndLowerBothVanishOnlyTheLowerCounts) {
    for (int dir = 0; dir < 2; ++dir) {
        const int upper_x = dir == 1 ? 21 : 20;
        start(Fixture{}.start(5, 5).put(upper_x, 50, 141).put(upper_x, 51, 139));
        play.game.hero.x = 20;
        play.game.hero.y = 50;
        play.game.hero.xo = 4;
        play.game.hero.dir = dir;
        col_detect(play);
        EXPECT_EQ(cell(play, upper_x, 50), -1);
        EXPECT_EQ(cell(play, upper_x, 51), -1);
        EXPECT_EQ(samples(), std::vector<int>{524});
        EXPECT_EQ(play.game.hero.score, 100);
        EXPECT_EQ(play.game.hero.lives, 3);  // the extra life above was taken without effect
    }
}

// The order matters: effects from speed2 onward are timed, and kind[] maps each effect to its
// expected spec_flag.
enum Effect { points, life, doubled, reset_timer, cancel, speed2, speed3, reverse, invincible, jump2, die60 };

struct ItemCase {
    int code, sample;
    Effect effect;
};

// The item table: every code's sound and effect.
const std::vector<ItemCase> items = {
    {139, 524, points}, {140, 524, points}, {141, 517, life}, {142, 532, points}, {143, 532, points},
    {144, 532, points}, {145, 533, reset_timer}, {146, 524, points}, {147, 534, speed2}, {148, 524, points},
    {149, 524, points}, {150, 524, points}, {151, 522, reverse}, {152, 529, die60}, {153, 534, speed3},
    {154, 529, die60}, {155, 524, points}, {156, 521, points}, {157, 524, points}, {158, 524, points},
    {159, 532, points}, {160, 524, points}, {161, 524, points}, {162, 527, invincible}, {163, 524, points},
    {164, 523, jump2}, {165, 532, points}, {166, 532, points}, {167, 524, points}, {168, 524, points},
    {169, 524, points}, {170, 524, points}, {171, 534, points}, {172, 526, cancel}, {173, 532, points},
    {174, 519, doubled},
};

class Item : public Play, public ::testing::WithParamInterface<ItemCase> {};

// The score starts at 1200 and tme at 17. Points give 1300 and doubling gives 2400. Timed effects
// must set tme3 to 10, or 60 for die60, and copy tme into tme2, so the countdown starts from the
// current second.
TEST_P(Item, SoundAndEffect) {
    const ItemCase c = GetParam();
    start(Fixture{}.start(5, 5).put(21, 50, c.code));
    play.game.hero.x = 20;
    play.game.hero.y = 50;
    play.game.hero.xo = 4;
    play.game.hero.dir = 1;
    play.game.hero.score = 1200;
    tme = 17;
    col_detect(play);
    EXPECT_EQ(samples(), std::vector<int>{c.sample});
    EXPECT_EQ(cell(play, 21, 50), -1);
    const bool timed = c.effect >= speed2;
    EXPECT_EQ(play.game.hero.score, c.effect == points ? 1300 : c.effect == doubled ? 2400 : 1200);
    EXPECT_EQ(play.game.hero.lives, c.effect == life ? 4 : 3);
    EXPECT_EQ(play.game.hero.speed, c.effect == speed2 ? 4 : c.effect == speed3 ? 6 : 2);
    EXPECT_EQ(play.game.hero.jheight, c.effect == jump2 ? 66 : 33);
    EXPECT_EQ(play.game.hero.jlength, c.effect == jump2 ? 88 : 44);
    EXPECT_EQ(play.game.reverse_flag, c.effect == reverse ? 1 : 0);
    EXPECT_EQ(play.game.invince_flag, c.effect == invincible ? 1 : 0);
    // Speed effects share spec_flag 1. Reverse gives 2, invincible 3, jump2 4 and die60 6, and no
    // effect uses 5.
    const int kind[] = {0, 0, 0, 0, 0, 1, 1, 2, 3, 4, 6};
    EXPECT_EQ(play.game.spec_flag, kind[c.effect]);
    EXPECT_EQ(play.game.tme3, c.effect == die60 ? 60 : timed ? 10 : 0);
    EXPECT_EQ(play.game.tme2, timed ? 17 : 0);
}

INSTANTIATE_TEST_SUITE_P(AllCodes, Item, ::testing::ValuesIn(items),
                         [](const auto& test) { return std::to_string(test.param.code); });

// Takes item `code` as a hero facing right beside it.
void take(int code) {
    set_cell(play, 21, 50, code);
    play.game.hero.x = 20;
    play.game.hero.y = 50;
    play.game.hero.xo = 4;
    play.game.hero.dir = 1;
    col_detect(play);
}

// Taking jump2 and then speed2 must restore the jump values to 33 and 44. Taking invincible and
// then die60 must clear invincibility and leave speed at 2.
TEST_F(Play, NewPowerUpUndoesTheOldOne) {
    start(Fixture{}.start(5, 5));
    take(164);
    take(147);
    EXPECT_EQ(play.game.hero.jheight, 33);
    EXPECT_EQ(play.game.hero.jlength, 44);
    EXPECT_EQ(play.game.hero.speed, 4);
    EXPECT_EQ(play.game.spec_flag, 1);
    take(162);
    take(152);
    EXPECT_EQ(play.game.invince_flag, 0);
    EXPECT_EQ(play.game.hero.speed, 2);
    EXPECT_EQ(play.game.spec_flag, 6);
    EXPECT_EQ(play.game.tme3, 60);
}

// With no power-up running, Reset Timer does nothing. With die60 at 45, Reset Timer sets tme3 to
// 10, so it can also shorten the countdown.
TEST_F(Play, ResetTimerActsOnlyOnARunningPowerUp) {
    start(Fixture{}.start(5, 5));
    take(145);
    EXPECT_EQ(play.game.tme3, 0);
    EXPECT_EQ(play.game.spec_flag, 0);
    tme = 3;
    take(152);
    play.game.tme3 = 45;
    play.game.tme2 = 1;  // as after a countdown step; Reset Timer leaves it alone
    take(145);
    EXPECT_EQ(play.game.tme3, 10);
    EXPECT_EQ(play.game.tme2, 1);
    EXPECT_EQ(play.game.spec_flag, 6);
}

TEST_F(Play, ExtraLifeHasNoLimitAndDoublingZeroLeavesZero) {
    start(Fixture{}.start(5, 5));
    play.game.hero.lives = 99;
    take(141);
    EXPECT_EQ(play.game.hero.lives, 100);
    take(174);
    EXPECT_EQ(play.game.hero.score, 0);
}

// However long a game runs, doubling and adding stop at the largest score instead of turning negative.
TEST_F(Play, ScoreStopsAtItsLargestValue) {
    // Examples: 1 << 30 doubled is 2^31, which does not fit, so it saturates. (1 << 30) - 1
    // doubled is 2^31 - 2, which is most - 1. most - 50 plus 100 saturates at most.
    constexpr int most = std::numeric_limits<int>::max();
    const struct {
        int before, item, after;
    } cases[] = {
        {1 << 30, 174, most},              // doubled past the top
        {most, 174, most},
        {most - 50, 139, most},            // points past the top
        {most - 100, 139, most},
        {(1 << 30) - 1, 174, most - 1},    // doubling that still fits
    };
    for (const auto& c : cases) {
        start(Fixture{}.start(5, 5));
        play.game.hero.score = c.before;
        take(c.item);
        EXPECT_EQ(play.game.hero.score, c.after) << c.before << " and item " << c.item;
    }
}

struct CountCase {
    const char* name;
    int flag, tme3, tme2, tme;
    int tme3_after, spec_after, hero_hit2;
};

class Countdown : public Play, public ::testing::WithParamInterface<CountCase> {};

// One call to special_countdown steps tme3 down by one when tme differs from tme2. It sets tme2 to
// tme whenever a power-up runs. Any difference counts, so tme2 1000 with tme 0 still steps. tme3
// reaching 0 ends spec_flag 1 and restores speed 2, but leaves flag 6 set and raises hero_hit2
// instead.
TEST_P(Countdown, OneSecondPerChangeOfTme) {
    const CountCase c = GetParam();
    start(Fixture{}.start(5, 5));
    play.game.spec_flag = c.flag;
    play.game.tme3 = c.tme3;
    play.game.tme2 = c.tme2;
    tme = c.tme;
    if (c.flag == 1) play.game.hero.speed = 4;
    special_countdown(play);
    EXPECT_EQ(play.game.tme3, c.tme3_after);
    EXPECT_EQ(play.game.spec_flag, c.spec_after);
    EXPECT_EQ(play.tick.hero_hit2, c.hero_hit2);
    EXPECT_EQ(play.game.tme2, c.flag > 0 ? c.tme : c.tme2);
    EXPECT_EQ(play.game.hero.speed, c.spec_after == 1 ? 4 : 2);
}

INSTANTIATE_TEST_SUITE_P(Steps, Countdown, ::testing::Values(
    CountCase{"same_second", 1, 10, 5, 5, 10, 1, 0},
    CountCase{"next_second", 1, 10, 5, 6, 9, 1, 0},
    CountCase{"clock_wrap", 1, 10, 1000, 0, 9, 1, 0},
    CountCase{"runs_out", 1, 1, 5, 6, 0, 0, 0},
    CountCase{"die_runs_out", 6, 1, 5, 6, 0, 6, 1},
    CountCase{"none_running", 0, 0, 5, 6, 0, 0, 0}),
    [](const auto& test) { return std::string(test.param.name); });

// Runs ticks until the power-up ends or a life is lost; the simulated milliseconds from the pick-up.
int run_power_up(int code) {
    Fixture f;
    f.fill(0, 99, 92, 200).start(5, 90).put(6, 90, code);
    game::sim::start(f.image);
    recording::reset();
    sim::run(20, sim::key_d);  // runs right into the item, one cell away
    EXPECT_NE(play.game.spec_flag, 0);
    const int lives = play.game.hero.lives;
    int ms = 0;
    while (play.game.spec_flag != 0 && play.game.hero.lives == lives && ms < 70000) {
        const int seconds = tme, last_step = play.game.tme2, left = play.game.tme3;
        sim::step(sim::none);
        ms += 15;
        // A step exactly when tme has moved on since the last one, never otherwise.
        EXPECT_EQ(play.game.tme3 != left, seconds != last_step) << "at " << ms << " ms";
        // After a step, tme2 must hold the tme read before that step.
        if (play.game.tme3 != left) {
            EXPECT_EQ(play.game.tme2, seconds);
        }
    }
    return ms;
}

// tme3 starts at 10 with tme2 equal to the current tme. The first change of tme can come at any
// point within that second, so ten steps take more than 9 and at most 10 seconds.
TEST_F(Play, TenSecondPowerUpRunsNineToTenSeconds) {
    const int ms = run_power_up(147);
    EXPECT_GT(ms, 9000);
    EXPECT_LE(ms, 10000);
    EXPECT_EQ(play.game.hero.speed, 2);
    EXPECT_EQ(play.game.hero.lives, 3);
}

// When die60 runs out, the hero goes back to the start at x 5 with spec_flag cleared. No sound
// plays beyond the pick-up's own.
TEST_F(Play, DieInSixtySecondsCostsALifeSilently) {
    const int ms = run_power_up(152);
    EXPECT_GT(ms, 59000);
    EXPECT_LE(ms, 60000);
    EXPECT_EQ(play.game.hero.lives, 2);
    EXPECT_EQ(play.game.spec_flag, 0);
    EXPECT_EQ(play.game.hero.x, 5);
    EXPECT_EQ(samples(), std::vector<int>{529});  // the pick-up's sound only
}

TEST_F(Play, CancelAllEffectsSavesTheLife) {
    start(Fixture{}.fill(0, 99, 92, 200).start(5, 90));
    take(152);
    take(172);
    EXPECT_EQ(play.game.spec_flag, 0);
    EXPECT_EQ(play.game.tme3, 0);
    // 70 × 67 steps at 15 ms each is about 70.35 seconds, well past the 60-second countdown.
    sim::run(70 * 67, sim::none);
    EXPECT_EQ(play.game.hero.lives, 3);
}

}  // namespace
