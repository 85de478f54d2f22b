// game_state_test.cpp -- start values of the hero and the power-up state, and the frame clock's elapsed-time rule
#include "game/clock.h"
#include "game/state.h"
#include "game/the_game.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace game;

// init_hero must overwrite fields first set to other values; want gives all 22 Hero fields in
// declaration order, and the tick flags are cleared as well.
TEST(GameState, InitHeroGivesEveryFieldItsStartValue) {
    play.game.hero.score = 999;
    play.game.hero.x = 12;
    play.game.hero.wacking = 1;
    play.tick.hero_hit = play.tick.hero_hit2 = 1;
    play.lasting.hrun_point = 4;
    init_hero(play);
    const Hero want{0, 0, 0, 0, 1, 2, 41, 0, 0, 0, 0, 33, 44, 6, 8, 3, 0, 0, 3, 0, 0, 0};
    EXPECT_EQ(play.game.hero, want);
    EXPECT_EQ(play.tick.hero_hit, 0);
    EXPECT_EQ(play.tick.hero_hit2, 0);
    EXPECT_EQ(play.lasting.hrun_point, 4);  // frame-table indices survive a new hero
}

// reset_special clears the power-up flags and tme3 and resets speed to 2, jheight to 33 and
// jlength to 44, while tme2 keeps 17.
TEST(GameState, ResetSpecialEndsThePowerUpButKeepsTme2) {
    init_hero(play);
    play.game.hero.speed = 6;
    play.game.hero.jheight = 66;
    play.game.hero.jlength = 88;
    play.game.invince_flag = play.game.reverse_flag = 1;
    play.game.spec_flag = 4;
    play.game.tme2 = 17;
    play.game.tme3 = 9;
    reset_special(play);
    EXPECT_EQ(play.game.hero.speed, 2);
    EXPECT_EQ(play.game.hero.jheight, 33);
    EXPECT_EQ(play.game.hero.jlength, 44);
    EXPECT_EQ(play.game.invince_flag, 0);
    EXPECT_EQ(play.game.reverse_flag, 0);
    EXPECT_EQ(play.game.spec_flag, 0);
    EXPECT_EQ(play.game.tme3, 0);
    EXPECT_EQ(play.game.tme2, 17);
}

TEST(GameState, InitDeadStuffIdlesThePuff) {
    play.game.puff.deadanim = 1;
    play.game.puff.deadanimx = 50;
    play.game.puff.deadanimfr = 36;
    play.game.puff.deadanimtm2 = 3;
    init_dead_stuff(play);
    EXPECT_EQ(play.game.puff.deadanim, -1);
    EXPECT_EQ(play.game.puff.deadanimx, -1);
    EXPECT_EQ(play.game.puff.deadanimy, -1);
    EXPECT_EQ(play.game.puff.deadanimfr, 33);
    EXPECT_EQ(play.game.puff.deadanimtm1, 0);
    EXPECT_EQ(play.game.puff.deadanimtm2, 8);
}

// frme counts 0 to 1000 but the wrap adds only 1000, so 3 since 995 is 3 - 995 + 1000 = 8, 0 since
// 999 is 1, and 0 since 1000 is 0.
TEST(FrameClock, ElapsedTimeWrapsWithOneUnitShort) {
    struct Case {
        int now, then, elapsed;
    };
    for (const Case& c : {Case{3, 995, 8}, Case{0, 1000, 0}, Case{1000, 0, 1000}, Case{500, 500, 0},
                          Case{10, 2, 8}, Case{0, 999, 1}}) {
        frme = c.now;
        EXPECT_EQ(elapsed_since(c.then), c.elapsed) << c.now << " since " << c.then;
    }
}

// With a delay of 6, a step is due only when 7 to 13 units have passed since 100.
TEST(FrameClock, StepWithDelaySixIsDueFromSevenToThirteen) {
    for (int e = 0; e <= 20; ++e) {
        frme = 100 + e;
        EXPECT_EQ(step_due(100, 6), e >= 7 && e <= 13) << "elapsed " << e;
    }
    frme = 5;  // across the wrap: 5 - 995 + 1000 = 10
    EXPECT_TRUE(step_due(995, 6));
}

// The map is filled with 175; every read outside 0 to 99 on either axis gives -1, and a write
// there leaves the map unchanged.
TEST(Cells, ReadsOutsideTheMapAreEmpty) {
    game::play.level.map.fill(175);
    EXPECT_EQ(cell(play, 0, 0), 175);
    EXPECT_EQ(cell(play, 99, 99), 175);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {100, 5}, {5, 100}, {-7, 200}}) EXPECT_EQ(cell(play, x, y), -1);
    set_cell(play, 100, 0, 3);  // ignored, not written past the map
    EXPECT_EQ(cell(play, 99, 99), 175);
}
