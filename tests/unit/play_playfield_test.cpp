// play_playfield_test.cpp -- backdrop, tiles, water and enemies in the playfield, and the hero-enemy contact
#include "play_common.h"

#include "game/lives.h"
#include "game/playfield.h"
#include "game/the_game.h"

#include <string>
#include <vector>

namespace {

using namespace game;
using play_test::colour_of;
using play_test::Fixture;

// Tests the playfield drawing and the hero–enemy contact that the same drawing pass decides. Each
// test first calls start with a Fixture level, then sets fields of play directly. gen_backdrop
// paints program.s2, water_animation steps play.lasting.water_pointer by the frme clock, and
// disp_submp draws tiles, water and enemies into program.s. The same disp_submp pass sets
// play.tick.hero_hit and hero_hit2, the score and the puff, and plays the sounds that samples()
// returns. The Playfield helper fixes the camera so every expected pixel follows from cell
// coordinates, and check_dead is shown to charge one life for a pass's hurts.
TEST_F(Play, BackdropIsBandsOfFourRowsUnderThePicture) {
    start(Fixture{});
    gen_backdrop(play);
    const int clear_column = level::backdrop_w - 1;  // the picture's transparent column
    // Each row of the transparent column shows its band: four rows share one colour, so rows 0 to
    // 3 get ramp_first and row 13 gets ramp_first + 3.
    for (int y = 0; y < level::backdrop_h; ++y) ASSERT_EQ(getpixel(program.s2, clear_column, y), level::ramp_first + y / 4) << y;
    EXPECT_EQ(getpixel(program.s2, clear_column, level::backdrop_h - 1), 249);
    // Row 13 of column 0 is still the band colour 195, which is 192 + 13 / 4; row 14 is the first
    // row the picture covers there.
    EXPECT_EQ(getpixel(program.s2, 0, 13), 195);
    EXPECT_EQ(getpixel(program.s2, 0, 14), colour_of(542));
    EXPECT_EQ(getpixel(program.s2, 798, 163), colour_of(542));
    // Below the picture, at row 164, the band shows through again: 192 + 164 / 4 = 233.
    EXPECT_EQ(getpixel(program.s2, 0, 164), 192 + 164 / 4);
}

// One water-step check: frme is the clock now, timer is the clock at the last step, and before and
// after are the water_pointer around one call.
struct WaterCase {
    int frme, timer, before, after;
};

class WaterAnimation : public Play, public ::testing::WithParamInterface<WaterCase> {};

TEST_P(WaterAnimation, StepsAfterThirtyFourToFortyUnits) {
    const WaterCase c = GetParam();
    start(Fixture{});
    frme = c.frme;
    play.level.water_timer = c.timer;
    play.lasting.water_pointer = c.before;
    water_animation(play);
    EXPECT_EQ(play.lasting.water_pointer, c.after);
    // The timer moves to frme only when the pointer changed; a call that does not step leaves it
    // alone.
    EXPECT_EQ(play.level.water_timer, c.after == c.before ? c.timer : c.frme);
}

// Elapsed time is frme minus timer: 33 does not step, 34 and 40 do, and 41 does not. Each step
// toggles between 273 and 274. A timer of 990 with frme 25 and 31 checks that the count reaches
// across the clock's wrap: 25 steps and 31 does not.
INSTANTIATE_TEST_SUITE_P(Elapsed, WaterAnimation, ::testing::Values(
    WaterCase{33, 0, 273, 273}, WaterCase{34, 0, 273, 274}, WaterCase{40, 0, 273, 274},
    WaterCase{41, 0, 273, 273}, WaterCase{34, 0, 274, 273}, WaterCase{25, 990, 273, 274},
    WaterCase{31, 990, 274, 274}),
    [](const auto& test) {
        // Names each case from its numbers, for example frme_34_since_0_from_273.
        return "frme_" + std::to_string(test.param.frme) + "_since_" + std::to_string(test.param.timer) + "_from_" +
               std::to_string(test.param.before);
    });

// Draws the playfield once with a fixed camera so tests can predict each pixel: cell (cx, cy)
// lands at ((cx - 10) * 16, (cy - 40) * 16).
class Playfield : public Play {
protected:
    // Composes the playfield over a playfield first filled with colour 7, camera at (10, 40).
    void compose(Fixture f, int water = 273) {
        // The hero starts at cell (90, 10), away from every cell the tests inspect.
        f.start(90, 10);
        start(f);
        play.lasting.water_pointer = water;
        play.level.lxoff = 10;
        play.level.lyoff = 40;
        // The backdrop's fine offsets and paralax only feed backdrop() below; tiles land on whole
        // 16-pixel steps from lxoff and lyoff alone.
        play.level.lxoff2 = 3;
        play.level.lyoff2 = 5;
        play.game.paralax = 37;
        // Colour 7 marks the pixels the pass never touches.
        clear_to_color(program.s, 7);
        disp_submp(play, program.s);
    }
    // The backdrop pixel expected at screen (x, y). For (40, 30) that is program.s2 at (37 + 40 -
    // 3, 30 - 5) = (74, 25).
    static int backdrop(int x, int y) { return getpixel(program.s2, play.game.paralax + x - play.level.lxoff2, y - play.level.lyoff2); }
};

TEST_F(Playfield, TilesItemsAndWaterByTheirClass) {
    // Codes 150, 200, 274 and 273 sit in screen cells 2 to 5 of row 3, so at x 32, 48, 64 and 80
    // with y 48. The water pointer is 274.
    compose(Fixture{}.put(12, 43, 150).put(13, 43, 200).put(14, 43, 274).put(15, 43, 273), 274);
    // (40, 30) lies above every tile, so only the backdrop shows.
    EXPECT_EQ(getpixel(program.s, 40, 30), backdrop(40, 30));
    // Item: 2 pixels down, masked.
    EXPECT_EQ(getpixel(program.s, 32, 49), backdrop(32, 49));
    EXPECT_EQ(getpixel(program.s, 32, 50), colour_of(150));
    EXPECT_EQ(getpixel(program.s, 46, 65), colour_of(150));
    // Column 47 is still inside the cell, but the item draws nothing there, so the backdrop shows.
    EXPECT_EQ(getpixel(program.s, 47, 50), backdrop(47, 50));
    // Ground tile: at the cell's corner.
    EXPECT_EQ(getpixel(program.s, 48, 48), colour_of(200));
    EXPECT_EQ(getpixel(program.s, 62, 63), colour_of(200));
    // 274 is never drawn; 273 shows the current water frame.
    for (int y = 48; y < 64; ++y)
        for (int x = 64; x < 80; ++x) ASSERT_EQ(getpixel(program.s, x, y), backdrop(x, y));
    // Code 273 under pointer 274 draws the 274 picture; the next compose, with pointer 273, draws
    // the 273 one.
    EXPECT_EQ(getpixel(program.s, 80, 48), colour_of(274));
    compose(Fixture{}.put(15, 43, 273), 273);
    EXPECT_EQ(getpixel(program.s, 80, 48), colour_of(273));
}

TEST_F(Playfield, TwentyOneColumnsAndFourteenRowsOfTiles) {
    // With the camera at (10, 40), columns 30 and 31 become screen columns 20 and 21, and rows 53
    // and 54 become screen rows 13 and 14.
    compose(Fixture{}.put(30, 40, 200).put(31, 40, 200).put(10, 53, 201).put(10, 54, 201));
    // Column 20 starts at x 320 and is drawn; column 21, at x 336, is not.
    EXPECT_EQ(getpixel(program.s, 320, 0), colour_of(200));
    EXPECT_EQ(getpixel(program.s, 336, 0), 7);  // outside the backdrop window too: left as it was
    // Row 13, at y 208, is drawn; row 14, at y 224, keeps colour 7.
    EXPECT_EQ(getpixel(program.s, 0, 208), colour_of(201));
    EXPECT_EQ(getpixel(program.s, 0, 224), 7);
}

TEST_F(Playfield, EnemiesInOneCellAreDrawnInSlotOrderAndMirroredWhenFlipped) {
    // Slots 1 and 2 share cell (18, 42), which is screen (128, 32). Slot 3 is a type 2 in cell
    // (20, 44), which is screen (160, 64).
    compose(Fixture{}.enemy(1, 3, 18, 42, 30).enemy(2, 4, 18, 42, 30).enemy(3, 2, 20, 44, 30));
    // Types 3 and 4 hang 2 pixels below their cell: (128, 34); the later slot is on top.
    EXPECT_EQ(getpixel(program.s, 129, 40), colour_of(78));
    // The row above the 2-pixel drop is untouched backdrop.
    EXPECT_EQ(getpixel(program.s, 128, 33), backdrop(128, 33));
    // Type 2 starts flipped, 6 pixels down: its clear column is on the left.
    EXPECT_EQ(getpixel(program.s, 160, 70), backdrop(160, 70));
    // Flipped drawing puts the picture's clear column at x 160, so its first painted pixel is at
    // 161.
    EXPECT_EQ(getpixel(program.s, 161, 70), colour_of(68));
    EXPECT_EQ(getpixel(program.s, 183, 70), colour_of(68));

    // Swapping the two types between the slots swaps which picture ends on top, so the order
    // follows the slot, not the type.
    compose(Fixture{}.enemy(1, 4, 18, 42, 30).enemy(2, 3, 18, 42, 30));
    EXPECT_EQ(getpixel(program.s, 129, 40), colour_of(74));
}

// What one contact pass should do: nothing, kill the enemy with the club, or hurt the hero.
enum Outcome { none, kill, hurt };

struct ContactCase {
    const char* name;
    // dir is the hero's facing, flip the enemy's, wacking whether he swings, (hx, hy) the position
    // given to place_hero, and invincible the invince_flag value.
    int dir, flip, wacking, hx, hy, invincible;
    Outcome outcome;
};

class Contact : public Play, public ::testing::WithParamInterface<ContactCase> {};

// A type-3 enemy (30 x 30) in cell (10, 90): drawn at (160, 82) with the camera at (0, 85).
TEST_P(Contact, KillOrHurtByFacingAndClub) {
    const ContactCase c = GetParam();
    start(Fixture{}.start(50, 50).enemy(1, 3, 10, 90, 20));
    play.level.nasty[1].flip = c.flip;
    play.game.hero.dir = c.dir;
    play.game.hero.wacking = c.wacking;
    // A known score, so a kill's 300 points can be seen.
    play.game.hero.score = 1000;
    play.game.invince_flag = c.invincible;
    place_hero(c.hx, c.hy);
    // The clock value a kill stamps into deadanimtm1.
    frme = 321;
    disp_submp(play, program.s);
    // hero_hit is set for either kind of contact; hero_hit2 is set only for a hurt.
    EXPECT_EQ(play.tick.hero_hit, c.outcome == none ? 0 : 1);
    EXPECT_EQ(play.tick.hero_hit2, c.outcome == hurt ? 1 : 0);
    if (c.outcome == kill) {
        EXPECT_EQ(play.game.hero.score, 1300);
        EXPECT_EQ(samples(), std::vector<int>{519});
        // A killed slot is cleared to -1 in every field except one, which holds 74.
        EXPECT_EQ(play.level.nasty[1], (Nasty{-1, -1, -1, -1, -1, -1, -1, 74, -1, -1, -1}));
        EXPECT_EQ(play.game.puff.deadanim, 1);
        EXPECT_EQ(play.game.puff.deadanimfr, 33);
        EXPECT_EQ(play.game.puff.deadanimtm1, 321);
        // The puff starts 4 pixels left of the enemy's drawn x of 160 when it is unflipped, and 4
        // pixels right when it is flipped.
        EXPECT_EQ(play.game.puff.deadanimx, c.flip == 0 ? 156 : 164);
        EXPECT_EQ(play.game.puff.deadanimy, 82);
    } else {
        EXPECT_EQ(play.game.hero.score, 1000);
        // A hurt plays sample 536 once; no contact plays nothing.
        EXPECT_EQ(samples(), c.outcome == hurt ? std::vector<int>{536} : std::vector<int>{});
        EXPECT_EQ(play.level.nasty[1].type, 3);
        EXPECT_EQ(play.game.puff.deadanim, -1);
    }
}

// Facing right with a swing kills an unflipped enemy for hx 140 to 180; facing left kills a
// flipped one up to hx 188. A kill needs the swing and a facing that differs from the enemy's
// flip; otherwise an overlap hurts, and without a swing the hurt starts at hx 148. Vertically the
// hurt range is hy 68 to 107, and invincibility stops both outcomes.
INSTANTIATE_TEST_SUITE_P(Boxes, Contact, ::testing::Values(
    ContactCase{"kill_right_near", 1, 0, 1, 140, 82, 0, kill},
    ContactCase{"miss_right_near", 1, 0, 1, 139, 82, 0, none},
    ContactCase{"kill_right_far", 1, 0, 1, 180, 82, 0, kill},
    ContactCase{"miss_right_far", 1, 0, 1, 181, 82, 0, none},
    ContactCase{"kill_left", 0, 1, 1, 188, 82, 0, kill},
    ContactCase{"miss_left", 0, 1, 1, 189, 82, 0, none},
    ContactCase{"left_reach", 0, 0, 0, 148, 82, 0, hurt},
    ContactCase{"left_short", 0, 0, 0, 147, 82, 0, none},
    ContactCase{"club_facing_away", 0, 0, 1, 150, 82, 0, hurt},
    ContactCase{"club_both_flipped", 1, 1, 1, 150, 82, 0, hurt},
    ContactCase{"no_club", 1, 0, 0, 150, 82, 0, hurt},
    ContactCase{"top_68", 1, 0, 0, 150, 68, 0, hurt},
    ContactCase{"top_67", 1, 0, 0, 150, 67, 0, none},
    ContactCase{"bottom_107", 1, 0, 0, 150, 107, 0, hurt},
    ContactCase{"bottom_108", 1, 0, 0, 150, 108, 0, none},
    ContactCase{"invincible_club", 1, 0, 1, 150, 82, 1, none},
    ContactCase{"invincible", 1, 0, 0, 150, 82, 1, none}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Play, StartPositionIsSafeUntilTheHeroMoves) {
    // The hero starts in the enemy's own cell.
    start(Fixture{}.start(10, 90).enemy(1, 3, 10, 90, 20));
    disp_submp(play, program.s);
    EXPECT_EQ(play.tick.hero_hit, 0);
    EXPECT_EQ(play.tick.hero_hit2, 0);
    // Moving off the start offset ends the safety, and the next pass hurts.
    play.game.hero.xo = 2;
    disp_submp(play, program.s);
    EXPECT_EQ(play.tick.hero_hit2, 1);
}

struct WindowCase {
    const char* name;
    int column_from_lxoff, row_from_lyoff;
    bool tested;
};

class EnemyWindow : public Play, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(EnemyWindow, TwentyThreeColumnsAndFourteenRows) {
    const WindowCase c = GetParam();
    start(Fixture{}.start(50, 10).enemy(1, 3, 20 + c.column_from_lxoff, 40 + c.row_from_lyoff, 90));
    play.level.lxoff = 20;
    play.level.lyoff = 40;
    // The hero overlapping the enemy wherever it is drawn.
    play.game.hero.x = play.level.nasty[1].cx;
    play.game.hero.xo = 4;
    play.game.hero.y = play.level.nasty[1].cy;
    play.game.hero.yo = 4;
    disp_submp(play, program.s);
    // Contact is found for columns 0 to 22 and rows 0 to 13 from the camera. Column 23, row 14 and
    // -1 on either axis are skipped.
    EXPECT_EQ(play.tick.hero_hit2, c.tested ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Edges, EnemyWindow, ::testing::Values(
    WindowCase{"column_0", 0, 5, true}, WindowCase{"column_21", 21, 5, true}, WindowCase{"column_22", 22, 5, true},
    WindowCase{"column_23", 23, 5, false}, WindowCase{"column_minus_1", -1, 5, false},
    WindowCase{"row_13", 5, 13, true}, WindowCase{"row_14", 5, 14, false}, WindowCase{"row_minus_1", 5, -1, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Play, TwoHurtsInOnePassCostOneLife) {
    // Types 3 and 4 share cell (10, 90), and both overlap the hero at (150, 82).
    start(Fixture{}.start(50, 50).enemy(1, 3, 10, 90, 20).enemy(2, 4, 10, 90, 20));
    place_hero(150, 82);
    disp_submp(play, program.s);
    // Each enemy hurts him once in the same pass.
    EXPECT_EQ(samples(), (std::vector<int>{536, 536}));
    check_dead(play);
    // check_dead charges one life, from 3 to 2, however many hurts the pass found, and it clears
    // hero_hit2.
    EXPECT_EQ(play.game.hero.lives, 2);
    EXPECT_EQ(play.tick.hero_hit2, 0);
}

TEST_F(Play, TheLaterOfTwoKillsInDrawingOrderOwnsThePuff) {
    // Slot 1 lies in the later column, so it is drawn and killed second.
    start(Fixture{}.start(50, 50).enemy(1, 5, 11, 90, 20).enemy(2, 3, 10, 90, 20));
    // Both enemies, drawn at x 160 and 176, overlap the hero at 160 while he swings facing right.
    place_hero(160, 82);
    play.game.hero.dir = 1;
    play.game.hero.wacking = 1;
    play.game.puff.deadanim = 1;  // a puff already playing elsewhere is restarted
    play.game.puff.deadanimfr = 36;
    disp_submp(play, program.s);
    EXPECT_EQ(play.game.hero.score, 800);
    EXPECT_EQ(samples(), (std::vector<int>{519, 519}));
    // The puff belongs to slot 1, drawn unflipped at x 176, so its x is 176 - 4.
    EXPECT_EQ(play.game.puff.deadanimx, 176 - 4);
    EXPECT_EQ(play.game.puff.deadanimy, 82);
    // The puff already running at frame 36 is restarted at 33.
    EXPECT_EQ(play.game.puff.deadanimfr, 33);
    EXPECT_EQ(play.level.nasty[1].type, -1);
    EXPECT_EQ(play.level.nasty[2].type, -1);
}

}  // namespace
