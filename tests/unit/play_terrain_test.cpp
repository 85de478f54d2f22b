// play_terrain_test.cpp -- walls and screen edges, ground and falls, water, hazards, the level exit and the level cycle
#include "play_common.h"

#include "game/hero.h"
#include "game/loading.h"
#include "game/terrain.h"
#include "game/the_game.h"
#include "tests/support/temp_files.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace game;
using play_test::Fixture;
namespace sim = game::sim;

// Tests the terrain rules a tick applies to the hero. can_mve sets play.tick.can_mve_left and
// can_mve_right from the screen edges and the cells beside him. chk_drop chooses between standing,
// falling, dying on water or hazards and reporting a level exit, and level_exit then plays the
// bonus sequence and loads the next level file. Each case builds a Fixture with cells placed
// relative to the hero's cell, calls start, and sets the hero's fields before the single call
// under test. Level files are written into a temporary current folder, where sim::start_files and
// the exit sequence read them.
struct Cell {
    int dx, dy, code;  // relative to the hero's cell
};

// lxoff is the camera column, x and xo are the hero's cell column and pixel offset, and left and
// right are the expected flags.
struct MoveCase {
    const char* name;
    int lxoff, x, xo;
    std::vector<Cell> cells;
    int left, right;
};

class CanMve : public Play, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(CanMve, EdgesAndSolidCells) {
    const MoveCase c = GetParam();
    Fixture f;
    // Cells are placed around the hero's cell (x, 90). Row 91 (dy 1) is the row that blocks; a
    // solid cell in row 90 does not.
    for (const Cell& k : c.cells) f.put(c.x + k.dx, 90 + k.dy, k.code);
    start(f);
    play.level.lxoff = c.lxoff;
    play.game.hero.x = c.x;
    play.game.hero.xo = c.xo;
    play.game.hero.y = 90;
    play.game.hero.yo = 2;
    // At column 0 the left check looks at the hero's own column: a 192 there in row 91 blocks
    // moving left.
    can_mve(play);
    EXPECT_EQ(play.tick.can_mve_left, c.left);
    EXPECT_EQ(play.tick.can_mve_right, c.right);
}

// The screen x is (x - lxoff) * 16 + xo. At 0 he cannot move left and at 1 he can; at 18 * 16 + 12
// = 300 he can still move right and at 301 he cannot. Code 192 blocks on the right from xo 2 and
// on the left up to xo 4. Codes 189 and 213 and items never block, but water 273 and 274 blocks
// both ways.
INSTANTIATE_TEST_SUITE_P(Thresholds, CanMve, ::testing::Values(
    MoveCase{"playfield_x_0", 10, 10, 0, {}, 0, 1},
    MoveCase{"playfield_x_1", 10, 10, 1, {}, 1, 1},
    MoveCase{"playfield_x_300", 10, 28, 12, {}, 1, 1},
    MoveCase{"playfield_x_301", 10, 28, 13, {}, 1, 0},
    MoveCase{"solid_right_xo_1", 0, 10, 1, {{1, 1, 192}}, 1, 1},
    MoveCase{"solid_right_xo_2", 0, 10, 2, {{1, 1, 192}}, 1, 0},
    MoveCase{"passable_right", 0, 10, 8, {{1, 1, 189}}, 1, 1},
    MoveCase{"solid_right_in_row_y", 0, 10, 8, {{1, 0, 192}}, 1, 1},
    MoveCase{"solid_left_xo_4", 0, 10, 4, {{-1, 1, 192}}, 0, 1},
    MoveCase{"solid_left_xo_5", 0, 10, 5, {{-1, 1, 192}}, 1, 1},
    MoveCase{"passable_left", 0, 10, 0, {{-1, 1, 213}}, 1, 1},
    MoveCase{"item_never_blocks", 0, 10, 0, {{-1, 1, 150}, {1, 1, 150}}, 1, 1},
    MoveCase{"water_blocks", 0, 10, 2, {{1, 1, 273}, {-1, 1, 274}}, 0, 0},
    MoveCase{"column_0_own_cell", 0, 0, 3, {{0, 1, 192}}, 0, 1},
    MoveCase{"column_0_open", 0, 0, 3, {{1, 1, 150}}, 1, 1}),
    [](const auto& test) { return std::string(test.param.name); });

// yo and speed set the hero's fall; stands says whether chk_drop should land him.
struct DropCase {
    const char* name;
    int yo, speed;
    std::vector<Cell> cells;
    bool stands;
};

class ChkDrop : public Play, public ::testing::WithParamInterface<DropCase> {};

TEST_P(ChkDrop, GroundUnderEitherColumnOrAFall) {
    const DropCase c = GetParam();
    Fixture f;
    for (const Cell& k : c.cells) f.put(10 + k.dx, 90 + k.dy, k.code);
    start(f);
    play.game.hero.x = 10;
    play.game.hero.xo = 0;
    play.game.hero.y = 90;
    play.game.hero.yo = c.yo;
    play.game.hero.speed = c.speed;
    // He is mid-jump, so landing must turn the action back to standing and clear airborne and
    // hjump_point.
    play.game.hero.action = act_jump_right;
    play.game.hero.airborne = 1;
    play.game.hero.frame = 54;
    play.lasting.hjump_point = 3;
    chk_drop(play);
    if (c.stands) {
        EXPECT_EQ(play.game.hero.yo, c.yo);
        EXPECT_EQ(play.game.hero.y, 90);
        EXPECT_EQ(play.game.hero.action, act_stand);
        EXPECT_EQ(play.game.hero.airborne, 0);
        EXPECT_EQ(play.lasting.hjump_point, 0);
    } else {
        // A fall adds speed to yo and splits the pixel total back into row and offset through
        // cell_px.
        const int fallen = level::to_pixel(90, c.yo + c.speed);
        EXPECT_EQ(play.game.hero.y, fallen / level::cell_px);
        EXPECT_EQ(play.game.hero.yo, fallen % level::cell_px);
        // Every fall sets frame 57.
        EXPECT_EQ(play.game.hero.frame, 57);
        EXPECT_EQ(play.game.hero.action, act_jump_right);
        EXPECT_EQ(play.game.hero.airborne, 1);
    }
    EXPECT_EQ(play.tick.hero_hit2, 0);
    EXPECT_TRUE(samples().empty());
}

// With yo 1 only row 91 holds him, and with yo 2 only row 92. At yo 0, ground in the next column
// of row 91 is enough, and a rising jump at yo -2 lands on row 91. Code 189 counts as ground but
// items 150 and 174 do not; with no ground he falls at speed 2 or 6.
INSTANTIATE_TEST_SUITE_P(Rows, ChkDrop, ::testing::Values(
    DropCase{"yo_1_row_y1", 1, 2, {{0, 1, 200}}, true},
    DropCase{"yo_1_only_row_y2", 1, 2, {{0, 2, 200}}, false},
    DropCase{"yo_2_row_y2", 2, 2, {{0, 2, 200}}, true},
    DropCase{"yo_2_only_row_y1", 2, 2, {{0, 1, 200}}, false},
    DropCase{"next_column_only", 0, 2, {{1, 1, 200}}, true},
    DropCase{"rising_jump_yo_below_0", -2, 2, {{0, 1, 200}}, true},
    DropCase{"passable_tile_is_ground", 2, 2, {{1, 2, 189}}, true},
    DropCase{"items_under_both", 2, 2, {{0, 2, 150}, {1, 2, 174}}, false},
    DropCase{"carry_at_yo_14", 14, 2, {}, false},
    DropCase{"triple_speed_fall", 2, 6, {}, false}),
    [](const auto& test) { return std::string(test.param.name); });

// code is the deadly cell placed at column 10 + column of row 92, and sample is the sound
// expected.
struct DeathCase {
    int code, column, sample;
};

class DeadlyGround : public Play, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeadlyGround, UnderEitherColumnCostsALifeAndCountsAsGround) {
    const DeathCase c = GetParam();
    Fixture f;
    f.put(10 + c.column, 92, c.code).start(10, 90);
    start(f);
    // yo 2 puts the ground check on row 92, where the deadly cell lies.
    play.game.hero.yo = 2;
    play.game.hero.xo = 0;
    play.game.hero.action = act_jump_left;
    play.game.hero.airborne = 1;
    chk_drop(play);
    EXPECT_EQ(play.tick.hero_hit2, 1);
    EXPECT_EQ(samples(), std::vector<int>{c.sample});
    // Deadly ground still lands him at the same yo, and the life is charged through hero_hit2.
    EXPECT_EQ(play.game.hero.action, act_stand);
    EXPECT_EQ(play.game.hero.airborne, 0);
    EXPECT_EQ(play.game.hero.yo, 2);
}

// Water codes 273 and 274 play 537 and the seven hazard codes play 538, each placed under either
// column.
std::vector<DeathCase> death_cases() {
    std::vector<DeathCase> out;
    for (int column = 0; column < 2; ++column) {
        for (int code : {273, 274}) out.push_back({code, column, 537});
        for (int code : {183, 186, 187, 285, 316, 317, 318}) out.push_back({code, column, 538});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(WaterAndHazards, DeadlyGround, ::testing::ValuesIn(death_cases()), [](const auto& test) {
    return std::to_string(test.param.code) + (test.param.column == 0 ? "_own_column" : "_next_column");
});

TEST_F(Play, WaterAndHazardUnderTheTwoColumnsSoundBoth) {
    Fixture f;
    // Water lies under column 10 and a hazard under column 11.
    f.put(10, 92, 274).put(11, 92, 316).start(10, 90);
    start(f);
    play.game.hero.yo = 2;
    chk_drop(play);
    EXPECT_EQ(play.tick.hero_hit2, 1);
    // One call checks both columns: each one sounds, in column order, but hero_hit2 ends at 1.
    EXPECT_EQ(samples(), (std::vector<int>{537, 538}));
}

TEST_F(Play, FallingOutOfTheMapCostsALife) {
    Fixture f;
    // The map is empty, so a hero starting at row 95 falls.
    f.start(10, 95);
    start(f);
    int last = 0, ticks = 0;
    // The 200-tick bound ends the loop if no life is ever lost.
    while (play.game.hero.lives == 3 && ticks < 200) {
        last = level::to_pixel(play.game.hero.y, play.game.hero.yo);
        sim::step(sim::none);
        ++ticks;
    }
    EXPECT_EQ(play.game.hero.lives, 2);
    EXPECT_GE(last + 2, level::map_size * level::cell_px);  // the life went as he left row 99, not before
    EXPECT_EQ(samples(), std::vector<int>{537});
    // He comes back at his start cell (10, 95).
    EXPECT_EQ(play.game.hero.x, 10);
    EXPECT_EQ(play.game.hero.y, 95);
}

TEST_F(Play, JumpAboveTheTopRowReadsEmptyCellsAndComesBack) {
    Fixture f;
    // A floor on row 2 lies under the start cell (5, 0).
    f.fill(0, 20, 2, 200).start(5, 0);
    start(f);
    sim::run(3, sim::none);
    int highest = play.game.hero.y;
    sim::step(sim::key_space);
    while (play.game.hero.airborne == 1) {
        sim::step(sim::none);
        if (play.game.hero.y < highest) highest = play.game.hero.y;
    }
    // The jump reaches negative rows, above the map, costs no life, and he lands back at y 0, yo
    // 2.
    EXPECT_LT(highest, 0);
    EXPECT_EQ(play.game.hero.y, 0);
    EXPECT_EQ(play.game.hero.yo, 2);
    EXPECT_EQ(play.game.hero.lives, 3);
}

// Level files in a private folder that is the current directory while the test runs.
class LevelFiles : public Play {
protected:
    // Writes level number under the name level_file_name gives it, in the current folder.
    static void write(int number, const Fixture& f) {
        char file[20];
        level_file_name(number, file, sizeof file);
        ASSERT_TRUE(level::write_file(file, f.image).ok);
    }
    // A level whose start cell stands on an exit.
    static Fixture exit_level(int x, int y, int code = 438) {
        Fixture f;
        f.start(x, y).put(x, y + 1, code);
        return f;
    }

    test_files::InTempFolder folder{"play_levels"};
};

struct ExitCase {
    int code, column;
};

class LevelExit : public LevelFiles, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(LevelExit, UnderEitherColumnPlaysTheBonusAndStartsTheNextLevel) {
    const ExitCase c = GetParam();
    // Level 2 starts the hero on its own exit at (20, 80).
    write(2, exit_level(20, 80));
    Fixture f;
    // The exit code lies under one column of row 91 and water 273 under the other.
    f.start(10, 90).put(10 + c.column, 91, c.code).put(11 - c.column, 91, 273);
    start(f);
    // State the exit must change or keep: score goes up by 1000; spec_flag, speed, tme3 and both
    // clocks are reset; paralax stays.
    play.game.hero.score = 500;
    play.game.paralax = 123;
    play.game.spec_flag = 1;
    play.game.hero.speed = 4;
    play.game.tme3 = 7;
    frme = 400;
    tme = 9;
    // The picture's corner as each retrace is awaited: (78, 0..99), then (78..319, 100). The text
    // lies over columns 0..79 of rows 0..7, so the corner is judged ten pixels in and eight down.
    static int misplaced;
    misplaced = 0;
    recording::on_retrace = [](int n) {
        // Retrace n moves the corner one step. The first 100 go down column 78 through rows 0 to
        // 99, and the next 242 go along row 100 to x 319, so 100 + 242 = 342 retraces.
        const int k = n - 1, x = k < 100 ? 78 : 78 + k - 100, y = k < 100 ? k : 100;
        const int colour = play_test::colour_of(540);
        // Each check needs the top edge at (x + 10, y) with blank above it, and the left edge at
        // (x, y + 8) with blank to its left.
        const bool ok = getpixel(program.s, x + 10, y) == colour && (y == 0 || getpixel(program.s, x + 10, y - 1) == 0) &&
                        getpixel(program.s, x, y + 8) == colour && getpixel(program.s, x - 1, y + 8) == 0;
        if (!ok) ++misplaced;
    };
    // The exit is reported before its sequence waits for the first retrace.
    static std::size_t events_at_first_retrace;
    events_at_first_retrace = 0;
    // Wraps the check so it records how many events were logged when retrace 1 arrives, then runs
    // the check.
    recording::on_retrace = [check = recording::on_retrace](int n) {
        if (n == 1) events_at_first_retrace = recording::log.events.size();
        check(n);
    };
    // chk_drop only sets pending_level_exit; level_exit runs the sequence.
    chk_drop(play);
    EXPECT_EQ(recording::log.retraces, 0) << "the tick only reports the exit";
    EXPECT_EQ(play.tick.pending, pending_level_exit);
    level_exit(play);
    EXPECT_EQ(recording::log.retraces, 342);
    EXPECT_EQ(misplaced, 0);
    EXPECT_EQ(recording::log.events, std::vector{game_edge::Event::level_exit});
    EXPECT_EQ(events_at_first_retrace, 1u);
    EXPECT_EQ(samples(), std::vector<int>{534});  // the water beside the exit is never looked at
    EXPECT_EQ(play.tick.hero_hit2, 0);
    EXPECT_EQ(play.game.curlev, 2);
    EXPECT_EQ(play.game.hero.score, 1500);
    EXPECT_EQ(play.game.hero.lives, 3);
    EXPECT_EQ(play.game.hero.x, 20);
    EXPECT_EQ(play.game.hero.y, 80);
    EXPECT_EQ(play.game.paralax, 123);
    EXPECT_EQ(play.game.spec_flag, 0);
    EXPECT_EQ(play.game.hero.speed, 2);
    EXPECT_EQ(play.game.tme3, 0);
    EXPECT_EQ(frme, 0);
    EXPECT_EQ(tme, 0);

    // Renders the expected banner text the same way and compares columns 0 to 77 of rows 0 to 7 of
    // the screen.
    BITMAP* text = create_bitmap(80, 8);
    clear_to_color(text, 0);
    textout_ex(text, font, "Bonus 1000", 0, 0, level::text_colour, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 78; ++x) ASSERT_EQ(getpixel(screen, x, y), getpixel(text, x, y));
    destroy_bitmap(text);
}

// Both exit codes, each placed under the hero's own column and under the next one.
INSTANTIATE_TEST_SUITE_P(Codes, LevelExit,
                         ::testing::Values(ExitCase{438, 0}, ExitCase{438, 1}, ExitCase{439, 0}, ExitCase{439, 1}),
                         [](const auto& test) {
                             return std::to_string(test.param.code) + (test.param.column == 0 ? "_own_column" : "_next_column");
                         });

TEST_F(LevelFiles, AfterLevelThreeComesLevelOneWithTheScoreKept) {
    // Each of the three levels starts on an exit, so every tick ends one level.
    write(1, exit_level(10, 90));
    write(2, exit_level(20, 80, 439));
    write(3, exit_level(30, 70));
    sim::start_files();
    // Cleared after loading, so only the three exits are counted.
    recording::reset();
    const int starts[3][2] = {{20, 80}, {30, 70}, {10, 90}};
    for (int k = 0; k < 3; ++k) {
        sim::step(sim::none);
        // Levels run 2, 3, 1: (k + 1) % 3 + 1 gives 2, 3, 1 for k = 0, 1, 2, and each exit adds
        // 1000.
        EXPECT_EQ(play.game.curlev, (k + 1) % 3 + 1);
        EXPECT_EQ(play.game.hero.score, 1000 * (k + 1));
        EXPECT_EQ(play.game.hero.x, starts[k][0]);
        EXPECT_EQ(play.game.hero.y, starts[k][1]);
    }
    EXPECT_EQ(play.game.hero.lives, 3);
    EXPECT_EQ(recording::log.retraces, 3 * 342);
    EXPECT_EQ(recording::log.events, std::vector(3, game_edge::Event::level_exit));
    EXPECT_EQ(samples(), (std::vector<int>{534, 534, 534}));
}

// The exit's tick stops at the hero's ground check; what his move and the tick had still to do
// runs after the sequence, on the next level: a sideways jump that lands on the exit with xo at 17
// carries it into the new start column.
TEST_F(LevelFiles, TheRestOfTheExitTickRunsOnTheNextLevel) {
    write(2, Fixture{}.start(20, 80));
    start(exit_level(10, 90));
    recording::reset();
    Hero& h = play.game.hero;
    h.action = act_jump_right;
    h.airborne = 1;
    h.dir = 1;
    h.xo = 15;
    h.jvy = 0;
    h.jdelta = -1;
    h.jstep = h.jlength / h.speed;  // the next step is the descent's, which checks the ground
    sim::step(sim::none);
    EXPECT_EQ(recording::log.events, std::vector{game_edge::Event::level_exit});
    EXPECT_EQ(recording::log.retraces, 342);
    EXPECT_EQ(play.game.curlev, 2);
    // xo 17 is one 16-pixel cell plus 1, so he lands in column 20 + 1 = 21 with xo 1.
    EXPECT_EQ(h.x, 21);
    EXPECT_EQ(h.xo, 1);
    EXPECT_EQ(h.y, 80);
    // Nothing is left pending after the step.
    EXPECT_EQ(play.tick.pending, pending_none);
    EXPECT_EQ(play.tick.move_rest, rest_none);
}

TEST_F(LevelFiles, MissingNextLevelEndsTheProgramWithItsMessage) {
    // Only level 1 exists, so its exit cannot load level 2.
    write(1, exit_level(10, 90));
    sim::start_files();
    try {
        sim::step(sim::none);
        FAIL() << "the game went on without level 2";
    } catch (const recording::Quit& q) {
        // The missing file ends the run through recording::Quit with this message and status 0.
        EXPECT_EQ(q.message, "Can't find level data");
        EXPECT_EQ(q.status, 0);
    }
}

}  // namespace
