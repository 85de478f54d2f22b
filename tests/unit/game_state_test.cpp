// game_state_test.cpp -- start values of the hero and the power-up state, and the frame clock's elapsed-time rule
#include "game/clock.h"
#include "game/state.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace game;

TEST(GameState, InitHeroGivesEveryFieldItsStartValue) {
    hero.score = 999;
    hero.x = 12;
    hero.wacking = 1;
    hero_hit = hero_hit2 = 1;
    hrun_point = 4;
    init_hero();
    const Hero want{0, 0, 0, 0, 1, 2, 41, 0, 0, 0, 0, 33, 44, 6, 8, 3, 0, 0, 3, 0, 0, 0};
    EXPECT_EQ(hero, want);
    EXPECT_EQ(hero_hit, 0);
    EXPECT_EQ(hero_hit2, 0);
    EXPECT_EQ(hrun_point, 4);  // frame-table indices survive a new hero
}

TEST(GameState, ResetSpecialEndsThePowerUpButKeepsTme2) {
    init_hero();
    hero.speed = 6;
    hero.jheight = 66;
    hero.jlength = 88;
    invince_flag = reverse_flag = 1;
    spec_flag = 4;
    tme2 = 17;
    tme3 = 9;
    reset_special();
    EXPECT_EQ(hero.speed, 2);
    EXPECT_EQ(hero.jheight, 33);
    EXPECT_EQ(hero.jlength, 44);
    EXPECT_EQ(invince_flag, 0);
    EXPECT_EQ(reverse_flag, 0);
    EXPECT_EQ(spec_flag, 0);
    EXPECT_EQ(tme3, 0);
    EXPECT_EQ(tme2, 17);
}

TEST(GameState, InitDeadStuffIdlesThePuff) {
    deadanim = 1;
    deadanimx = 50;
    deadanimfr = 36;
    deadanimtm2 = 3;
    init_dead_stuff();
    EXPECT_EQ(deadanim, -1);
    EXPECT_EQ(deadanimx, -1);
    EXPECT_EQ(deadanimy, -1);
    EXPECT_EQ(deadanimfr, 33);
    EXPECT_EQ(deadanimtm1, 0);
    EXPECT_EQ(deadanimtm2, 8);
}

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

TEST(FrameClock, StepWithDelaySixIsDueFromSevenToThirteen) {
    for (int e = 0; e <= 20; ++e) {
        frme = 100 + e;
        EXPECT_EQ(step_due(100, 6), e >= 7 && e <= 13) << "elapsed " << e;
    }
    frme = 5;  // across the wrap: 5 - 995 + 1000 = 10
    EXPECT_TRUE(step_due(995, 6));
}

TEST(Cells, ReadsOutsideTheMapAreEmpty) {
    game::level.fill(175);
    EXPECT_EQ(cell(0, 0), 175);
    EXPECT_EQ(cell(99, 99), 175);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {100, 5}, {5, 100}, {-7, 200}}) EXPECT_EQ(cell(x, y), -1);
    set_cell(100, 0, 3);  // ignored, not written past the map
    EXPECT_EQ(cell(99, 99), 175);
}
