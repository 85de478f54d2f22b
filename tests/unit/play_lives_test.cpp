// play_lives_test.cpp -- a lost life, the game-over sequence and the end of the game
#include "play_common.h"

#include "game/lives.h"
#include "game/the_game.h"
#include "game/tick.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using namespace game;
using play_test::colour_of;
using play_test::Fixture;
namespace sim = game::sim;

// With a hit pending, check_dead must put the hero back at the start (10, 90) with zero offsets.
// It must take one life and reset speed to 2, leaving every other Hero field as it was. It must
// also clear the power-up, parallax and hit flags, keep the scroll offsets and play no sound.
TEST_F(Play, LostLifeGoesBackToTheStartAndChangesNothingElse) {
    start(Fixture{}.start(10, 90));
    play.game.hero.x = 30;
    play.game.hero.y = 80;
    play.game.hero.xo = 5;
    play.game.hero.yo = 7;
    play.game.hero.action = act_jump_right;
    play.game.hero.airborne = 1;
    play.game.hero.jrise = 5;
    play.game.hero.dir = 0;
    play.game.hero.frame = 55;
    play.game.hero.score = 700;
    play.game.spec_flag = 1;
    play.game.hero.speed = 4;
    play.game.tme3 = 6;
    play.level.lxoff = 20;
    play.level.lxoff2 = 9;
    play.level.lyoff = 70;
    play.level.lyoff2 = 3;
    play.game.paralax = 200;
    play.tick.hero_hit = 1;
    play.tick.hero_hit2 = 1;
    // The whole Hero struct is compared, so any field changed beyond the ones listed here fails
    // the test.
    Hero expected = play.game.hero;
    expected.x = 10;
    expected.y = 90;
    expected.xo = 0;
    expected.yo = 0;
    expected.lives = 2;
    expected.speed = 2;
    check_dead(play);
    EXPECT_EQ(play.game.hero, expected);
    EXPECT_EQ(play.game.paralax, 0);
    EXPECT_EQ(play.tick.hero_hit, 0);
    EXPECT_EQ(play.tick.hero_hit2, 0);
    EXPECT_EQ(play.game.spec_flag, 0);
    EXPECT_EQ(play.game.tme3, 0);
    EXPECT_EQ(play.level.lxoff, 20);
    EXPECT_EQ(play.level.lxoff2, 9);
    EXPECT_EQ(play.level.lyoff, 70);
    EXPECT_EQ(play.level.lyoff2, 3);
    EXPECT_EQ(play.game.tend, 0);
    EXPECT_TRUE(samples().empty());
}

// Four losses are needed from four lives. Each loss runs whatever check_dead left pending. Only
// the fourth loss ends the game, logging one game_over event and 342 retraces.
TEST_F(Play, ExtraLifeMeansFourLossesBeforeTheEnd) {
    start(Fixture{}.start(10, 90));
    play.game.hero.lives = 4;
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(play.game.tend, 0);
        EXPECT_TRUE(recording::log.events.empty()) << "a life lost with lives left is no turn of the game";
        play.tick.hero_hit2 = 1;
        check_dead(play);
        run_pending(play, static_cast<Pending>(play.tick.pending));
    }
    EXPECT_EQ(play.game.tend, 1);
    EXPECT_EQ(recording::log.retraces, 342);
    EXPECT_EQ(recording::log.events, std::vector{game_edge::Event::game_over});
}

// The game-over sequence runs with one life left. The callback checks the picture at every
// retrace: it falls down column 78 for the first 100 retraces, then moves right along row 100. For
// example, retrace 150 gives k 149 and a corner at (127, 100). Retrace 342 reaches x 319.
TEST_F(Play, GameOverShowsTheFinalScoreWhileThePictureFallsAndRunsOff) {
    start(Fixture{}.start(10, 90));
    play.game.hero.lives = 1;
    play.game.hero.score = 4321;
    play.game.hero.action = act_run_left;
    play.tick.hero_hit2 = 1;
    // The picture's corner as each retrace is awaited: (78, 0..99), then (78..319, 100).
    static int misplaced;
    misplaced = 0;
    recording::on_retrace = [](int n) {
        const int k = n - 1, x = k < 100 ? 78 : 78 + k - 100, y = k < 100 ? k : 100;
        const int c = colour_of(541);
        const bool ok = getpixel(program.s, x, y + 15) == c && getpixel(program.s, x - 1, y + 15) == 0 &&
                        getpixel(program.s, x, y + 29) == c && getpixel(program.s, x, y + 30) == 0;
        if (!ok) ++misplaced;
    };
    check_dead(play);
    // check_dead only records pending_game_over. The picture and waits come from run_pending.
    EXPECT_EQ(recording::log.retraces, 0) << "the tick only reports the game over";
    EXPECT_EQ(play.tick.pending, pending_game_over);
    run_pending(play, pending_game_over);
    EXPECT_EQ(recording::log.retraces, 342);
    EXPECT_EQ(misplaced, 0);
    EXPECT_EQ(recording::log.events, std::vector{game_edge::Event::game_over});
    EXPECT_EQ(samples(), std::vector<int>{530});
    EXPECT_EQ(play.game.tend, 1);
    EXPECT_EQ(play.game.hero.action, act_stand);
    EXPECT_EQ(play.game.hero.lives, 0);

    // The final score must be written at the screen's top-left in the text colour, with black to
    // its right.
    const char* text = "Final Score: 4321";
    const int width = static_cast<int>(std::strlen(text)) * 8;
    BITMAP* expected = create_bitmap(width, 8);
    textout_ex(expected, font, text, 0, 0, level::text_colour, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < width; ++x) ASSERT_EQ(getpixel(screen, x, y), getpixel(expected, x, y));
    destroy_bitmap(expected);
    EXPECT_EQ(getpixel(screen, width + 1, 50), 0);
}

// The hero runs right with D held for up to 200 ticks. The expected sounds are three water sounds,
// 537, and then the game-over sound, 530. After the game has ended, a further step must return
// false and leave frme unchanged.
TEST_F(Play, ThreeTimesIntoWaterEndsTheGame) {
    start(Fixture{}.fill(0, 20, 91, 273).start(10, 89).put(10, 90, 200));
    sim::run(5, sim::none);
    EXPECT_EQ(play.game.hero.lives, 3);
    int ticks = sim::run(200, sim::key_d);
    EXPECT_TRUE(sim::ended());
    EXPECT_EQ(play.game.tend, 1);
    EXPECT_LT(ticks, 200);
    EXPECT_EQ(samples(), (std::vector<int>{537, 537, 537, 530}));
    EXPECT_EQ(recording::log.retraces, 342);
    const int frme_at_end = frme;
    EXPECT_FALSE(sim::step(sim::key_d));
    EXPECT_EQ(frme, frme_at_end);
}

// Invincibility, with its timer running, must not stop the loss of a life here. The loss also
// clears invince_flag.
TEST_F(Play, InvincibleHeroStillDrowns) {
    start(Fixture{}.fill(0, 20, 91, 273).start(10, 89).put(10, 90, 200));
    play.game.invince_flag = 1;
    play.game.spec_flag = 3;
    play.game.tme3 = 10;
    play.game.hero.x = 12;  // stepped off the dry cell
    play.game.hero.yo = 2;
    sim::step(sim::none);
    EXPECT_EQ(play.game.hero.lives, 2);
    EXPECT_EQ(play.game.invince_flag, 0);
}

// Both sounds play in the one tick, but only one life is taken.
TEST_F(Play, EnemyAndHazardInOneTickCostOneLife) {
    start(Fixture{}.fill(0, 20, 92, 316).start(2, 90).enemy(1, 3, 10, 90, 20));
    play.game.hero.x = 10;
    play.game.hero.yo = 2;
    sim::step(sim::none);
    EXPECT_EQ(samples(), (std::vector<int>{536, 538}));
    EXPECT_EQ(play.game.hero.lives, 2);
}

}  // namespace
