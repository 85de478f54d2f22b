// level_lint_test.cpp -- the level checks: a sound level passes, and each kind of fault is named
#include "lint.h"
#include "safe_start.h"
#include "trial.h"

#include "game/sim.h"
#include "game/state.h"
#include "game/terrain.h"
#include "game/the_game.h"
#include "level/catalogue.h"
#include "level/checks.h"
#include "level/enemy_types.h"
#include "tests/support/allegro_env.h"
#include "tests/support/level_fixture.h"
#include "tests/support/recording_platform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using level::Image;
using lvtool::Keys;
using test_levels::put;
using test_levels::sound_level;

std::string joined(const std::vector<std::string>& faults) {
    std::string s;
    for (const std::string& f : faults) s += f + "\n";
    return s;
}

TEST(LevelLint, ASoundLevelHasNoFault) {
    EXPECT_EQ(joined(lvtool::lint(sound_level(), test_env::start())), "");
}

TEST(LevelLint, EachFaultIsFoundAndNamed) {
    const struct {
        const char* name;
        std::function<void(Image&)> spoil;
        const char* expect;
    } cases[] = {
        {"no start", [](Image& i) { put(i, 2, 95, -1); }, "0 start markers"},
        {"two starts", [](Image& i) { put(i, 8, 95, level::obj::start_marker); }, "2 start markers"},
        {"start in the air", [](Image& i) { put(i, 2, 95, -1); put(i, 2, 90, 41); }, "the start (2, 90) has no ground two rows below it"},
        {"start sunk", [](Image& i) { put(i, 3, 96, 196); }, "ground one row below it"},
        {"start on water", [](Image& i) { put(i, 3, 97, 273); }, "stands on water or a hazard"},
        {"start on a hazard", [](Image& i) { put(i, 2, 97, 316); }, "stands on water or a hazard"},
        {"start off screen", [](Image& i) { put(i, 2, 95, -1); put(i, 40, 95, 41); }, "is off the first screen"},
        {"no exit", [](Image& i) { put(i, 50, 97, 196); }, "no level exit"},
        {"enemy above the count", [](Image& i) { level::set_slot(i, 5, {3, 20, 95, 30, 95}); }, "slot 5 (type 3) lies above the highest slot in use"},
        {"enemy without its end", [](Image& i) { level::set_slot(i, 1, {3, 20, 95, -1, -1}); }, "has no second patrol end"},
        {"enemy ends on another row", [](Image& i) { level::set_slot(i, 1, {3, 20, 95, 30, 94}); }, "its second end is on row 94"},
        {"enemy ends in its column", [](Image& i) { level::set_slot(i, 1, {3, 20, 95, 20, 95}); }, "both patrol ends are column 20"},
        {"enemy off the bottom", [](Image& i) { level::set_slot(i, 1, {10, 20, 99, 30, 99}); }, "its picture reaches outside the map"},
        {"enemy into column 99", [](Image& i) { level::set_slot(i, 1, {8, 90, 95, 97, 95}); }, "must stay inside the columns the camera shows"},
        {"column 99 used", [](Image& i) { put(i, 99, 97, 196); }, "column 99 is never shown"},
        {"no ground in a column", [](Image& i) { for (int y = 97; y < 100; ++y) put(i, 60, y, -1); }, "column 60 has no ground"},
        {"ground at the top", [](Image& i) { put(i, 30, 2, 196); }, "lets the hero jump off the top"},
    };
    for (const auto& c : cases) {
        Image image = sound_level();
        c.spoil(image);
        const std::string found = joined(lvtool::lint(image, test_env::start()));
        EXPECT_NE(found.find(c.expect), std::string::npos) << c.name << ":\n" << found;
    }
}

TEST(LevelLint, AnEnemyThatWouldWalkBackwardsIsWarnedOf) {
    // Pictures face left: an unmirrored start must set off left; type 2 starts mirrored, so right.
    const struct {
        level::Placement enemy;
        const char* expect;  // empty: no warning
    } cases[] = {
        {{3, 30, 95, 20, 95}, ""},
        {{3, 20, 95, 30, 95}, "slot 1 (type 3) walks backwards: it sets off right from column 20 facing left; start it at column 30"},
        {{0, 40, 96, 45, 96}, "slot 1 (type 0) walks backwards: it sets off right"},
        {{2, 20, 95, 30, 95}, ""},
        {{2, 30, 95, 20, 95}, "slot 1 (type 2) walks backwards: it sets off left from column 30 facing right; start it at column 20"},
        {{13, 30, 95, 30, 95}, ""},  // a fault of its own, not a direction
        {{8, 30, 95, -1, -1}, ""},
    };
    for (const auto& c : cases) {
        Image image = sound_level();
        level::set_slot(image, 1, c.enemy);
        const std::string found = joined(lvtool::warnings(image));
        if (*c.expect == '\0')
            EXPECT_EQ(found, "") << c.enemy.type << " from " << c.enemy.x << " to " << c.enemy.x2;
        else
            EXPECT_NE(found.find(c.expect), std::string::npos) << found;
    }
    // Every enemy is looked at, not only the first.
    Image image = sound_level();
    level::set_slot(image, 2, {1, 40, 93, 50, 93});
    level::set_slot(image, 3, {1, 60, 93, 50, 93});
    level::set_slot(image, 4, {4, 60, 93, 70, 93});
    image[level::ncount_word] = 4;
    const std::vector<std::string> found = lvtool::warnings(image);
    ASSERT_EQ(found.size(), 2u) << joined(found);
    EXPECT_NE(found[0].find("slot 2"), std::string::npos);
    EXPECT_NE(found[1].find("slot 4"), std::string::npos);
}

TEST(LevelLint, ACodeWithoutAPictureIsNamed) {
    DATAFILE* real = test_env::start();
    std::vector<DATAFILE> copy(real, real + level::obj::count + 1);
    BITMAP* blank = create_bitmap(16, 16);
    clear_to_color(blank, 0);
    copy[300].dat = blank;
    Image image = sound_level();
    put(image, 10, 97, 300);
    const std::string found = joined(lvtool::lint(image, copy.data()));
    destroy_bitmap(blank);
    EXPECT_NE(found.find("code 300 has no picture"), std::string::npos) << found;
    EXPECT_EQ(found.find("code 196"), std::string::npos) << found;
}

// The check and the game read one rule: every tile the hero can stand on at the start is flagged
// exactly when standing there costs him a life in play.
TEST(LevelLint, StartOnATileIsFlaggedExactlyWhenPlayTakesALife) {
    game::sim::open(test_env::start());
    game::recording::reset();
    const Image base = sound_level();
    game::sim::start(base);
    for (int code = level::obj::tile_first; code <= level::obj::tile_last; ++code) {
        if (code == level::obj::exit_a || code == level::obj::exit_b) continue;  // flagged on their own
        Image image = base;
        put(image, 2, 97, code);
        const bool flagged = joined(lvtool::lint(image, nullptr)).find("stands on water or a hazard") != std::string::npos;
        game::set_cell(game::play, 2, 97, code);
        game::play.game.hero.x = 2;
        game::play.game.hero.y = 95;
        game::play.game.hero.xo = 0;
        game::play.game.hero.yo = 2;  // standing: his feet on the row two below his cell
        game::play.tick.hero_hit2 = 0;
        game::chk_drop(game::play);
        EXPECT_EQ(flagged, game::play.tick.hero_hit2 == 1) << "code " << code;
    }
    game::recording::reset();
}

bool warned_of(const Image& image, level::Check check) {
    for (const level::Finding& f : level::check_level(image))
        if (f.check == check) return true;
    return false;
}

bool loses_a_life(const Image& image, const std::vector<Keys>& keys) {
    return lvtool::play_route(image, 1, keys).outcome == lvtool::Outcome::life_lost;
}

// The check and the game read one contact rule: for every enemy type on each row from one to seven
// above the ground, the check says the enemy never meets the hero exactly when play, with the hero
// standing in its way or jumping to and fro under it, never costs him a life.
TEST(LevelLint, AnEnemyIsOutOfReachExactlyWhenPlayNeverMeetsIt) {
    game::sim::open(test_env::start());
    const std::vector<Keys> standing(400, game::sim::none);
    std::vector<Keys> jumping;
    for (int t = 0; t < 400; ++t)
        jumping.push_back(game::sim::key_space | ((t / 60) % 2 ? game::sim::key_s : game::sim::key_d));
    int warned = 0, met = 0;
    for (int type = 0; type < level::enemy_types; ++type)
        for (int above = 1; above <= 7; ++above) {
            Image image = sound_level();
            put(image, 2, 95, -1);
            put(image, 10, 95, level::obj::start_marker);  // in the middle of the enemy's walk
            const int row = 97 - above;
            // Set off the way the picture faces, so the walk is a sound one.
            const bool right_first = level::nme3[type] != 0;
            level::set_slot(image, 1, {type, right_first ? 4 : 16, row, right_first ? 16 : 4, row});
            const bool out_of_reach = warned_of(image, level::Check::enemy_out_of_reach);
            const bool meets = loses_a_life(image, standing) || loses_a_life(image, jumping);
            EXPECT_EQ(out_of_reach, !meets) << "type " << type << " on the row " << above << " above the ground";
            warned += out_of_reach;
            met += meets;
        }
    // Both sides of the rule are met in the table, not one alone.
    EXPECT_GT(warned, 0);
    EXPECT_GT(met, 0);
    game::recording::reset();
}

// Three seconds of holding right, of holding left or of touching nothing, played from the start.
TEST(LevelLint, AStartThatCostsALifeInItsFirstThreeSecondsIsWarnedOf) {
    game::sim::open(test_env::start());
    constexpr int hazard = 316, water = level::obj::water_a;
    const struct {
        const char* name;
        std::function<void(Image&)> spoil;
        const char* expect;  // empty: a safe start
    } cases[] = {
        {"nothing near", [](Image&) {}, ""},
        {"spikes to the right", [](Image& i) { put(i, 8, 97, hazard); }, "holding right from the start loses a life at tick "},
        {"spikes behind a step", [](Image& i) { put(i, 8, 97, hazard); put(i, 6, 96, test_levels::grass); }, ""},
        {"water to the left", [](Image& i) { put(i, 0, 97, water); }, "holding left from the start loses a life at tick "},
        {"an enemy through the start", [](Image& i) { level::set_slot(i, 1, {3, 8, 95, 1, 95}); },
         "touching nothing from the start loses a life at tick "},
    };
    for (const auto& c : cases) {
        Image image = sound_level();
        level::set_slot(image, 1, {3, 80, 95, 70, 95});  // the spider far from the start
        c.spoil(image);
        const std::string found = joined(lvtool::unsafe_start(image));
        if (*c.expect == '\0')
            EXPECT_EQ(found, "") << c.name;
        else
            EXPECT_NE(found.find(c.expect), std::string::npos) << c.name << ":\n" << found;
    }
    game::recording::reset();
}

}  // namespace
