// level_checks_test.cpp -- the level module's checks as a program reads them: what, how bad, and where
#include "level/checks.h"

#include "tests/support/level_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using level::Check;
using level::Finding;
using level::Image;
using level::Severity;
using test_levels::put;
using test_levels::sound_level;

// Joins the findings' texts, one per line, so that any unexpected finding shows up in a failure
// message; an empty result means no findings.
std::string listed(const std::vector<Finding>& found) {
    std::string s;
    for (const Finding& f : found) s += f.text + "\n";
    return s;
}

// The fixture's level must pass every check, so each spoilt case below can expect exactly the
// finding it causes.
TEST(LevelChecks, ASoundLevelHasNoFinding) { EXPECT_EQ(listed(level::check_level(sound_level())), ""); }

// Each spoilt level gives exactly one finding, and it says which check, how bad, which slot and cell.
TEST(LevelChecks, EachFindingNamesItsCheckSeverityAndPlace) {
    // Each case spoils one thing in the sound level and gives the whole finding it expects; a
    // slot, x or y of -1 means the finding has no such place.
    const struct {
        const char* name;
        std::function<void(Image&)> spoil;
        Finding expect;
    } cases[] = {
        {"no start", [](Image& i) { put(i, 2, 95, -1); }, {Severity::fault, Check::no_start, -1, -1, -1, "0 start markers: a level needs exactly one"}},
        {"two starts", [](Image& i) { put(i, 8, 95, 41); }, {Severity::fault, Check::several_starts, -1, 8, 95, "2 start markers: a level needs exactly one"}},
        {"no exit", [](Image& i) { put(i, 50, 97, test_levels::grass); }, {Severity::fault, Check::no_exit, -1, -1, -1, "no level exit (code 438 or 439)"}},
        {"start on water", [](Image& i) { put(i, 2, 97, 273); }, {Severity::fault, Check::start_on_deadly, -1, 2, 95, "the start (2, 95) stands on water or a hazard"}},
        {"enemy without its end", [](Image& i) { level::set_slot(i, 1, {3, 30, 95, -1, -1}); },
         {Severity::fault, Check::enemy_no_end, 1, 30, 95, "enemy in slot 1 (type 3) has no second patrol end"}},
        {"enemy above the count", [](Image& i) { level::set_slot(i, 1, {}); level::set_slot(i, 7, {3, 30, 95, 20, 95}); },
         {Severity::fault, Check::enemy_unused_slot, 7, 30, 95, "enemy in slot 7 (type 3) lies above the highest slot in use, 1: it never plays"}},
        {"column without ground", [](Image& i) { for (int y = 97; y < 100; ++y) put(i, 60, y, -1); },
         {Severity::fault, Check::column_without_ground, -1, 60, -1, "column 60 has no ground at all: a hero there falls out of the map"}},
        {"enemy backwards", [](Image& i) { level::set_slot(i, 1, {3, 20, 95, 30, 95}); },
         {Severity::warning, Check::enemy_backwards, 1, 20, 95,
          "enemy in slot 1 (type 3) walks backwards: it sets off right from column 20 facing left; start it at column 30 and send it to 20"}},
    };
    for (const auto& c : cases) {
        Image image = sound_level();
        c.spoil(image);
        const std::vector<Finding> found = level::check_level(image);
        // More or fewer than one finding fails at once and lists every text found.
        ASSERT_EQ(found.size(), 1u) << c.name << ":\n" << listed(found);
        const Finding& f = found[0];
        EXPECT_EQ(f.severity, c.expect.severity) << c.name;
        EXPECT_EQ(f.check, c.expect.check) << c.name;
        EXPECT_EQ(f.slot, c.expect.slot) << c.name;
        EXPECT_EQ(f.x, c.expect.x) << c.name;
        EXPECT_EQ(f.y, c.expect.y) << c.name;
        EXPECT_EQ(f.text, c.expect.text) << c.name;
    }
}

// A new level from the editor: a program that refuses a level without a start or an exit finds both
// by their checks, faults first, and has a few words for each.
TEST(LevelChecks, AnEmptyLevelLacksItsStartAndExit) {
    // A fresh image has no markers. Its findings must open with no_start and then no_exit, and
    // every finding must be a fault.
    const std::vector<Finding> found = level::check_level(level::new_image());
    ASSERT_GE(found.size(), 2u) << listed(found);
    EXPECT_EQ(found[0].check, Check::no_start);
    EXPECT_EQ(found[1].check, Check::no_exit);
    for (const Finding& f : found) EXPECT_EQ(f.severity, Severity::fault) << f.text;
    // headline gives a short fixed title for each check, apart from the finding's longer text.
    EXPECT_STREQ(level::headline(Check::no_start), "no start marker");
    EXPECT_STREQ(level::headline(Check::no_exit), "no level exit");
}

// The enemy warnings on the fixture's spider (slot 1, row 95, columns 20 to 30, ground from row 97)
// or on another enemy put in its slot: each case a neighbour of the case on either side of the rule.
TEST(LevelChecks, EnemiesThatDoNotBelongWhereTheyWalkAreWarnedOf) {
    // Cases come in neighbouring pairs on either side of a rule. For example, grass at (31, 96) is
    // reached by the spider's turn and is reported, while grass at (32, 96) is just past it and
    // gives no finding.
    const struct {
        const char* name;
        std::function<void(Image&)> spoil;
        Check check;         // the warning expected, when `expect` is not empty
        const char* expect;  // empty: no finding at all
    } cases[] = {
        {"a wall in its way", [](Image& i) { put(i, 25, 95, test_levels::grass); put(i, 25, 96, test_levels::grass); },
         Check::enemy_in_solid, "enemy in slot 1 (type 3) walks through solid ground at (25, 95) and 1 more cell: move it or shorten its walk"},
        {"a wall its right turn reaches into", [](Image& i) { put(i, 31, 96, test_levels::grass); },
         Check::enemy_in_solid, "slot 1 (type 3) walks through solid ground at (31, 96):"},
        {"a wall just past its right turn", [](Image& i) { put(i, 32, 96, test_levels::grass); }, {}, ""},
        {"a fence in its way, walked through", [](Image& i) { put(i, 25, 96, 252); }, {}, ""},
        {"a beetle walking in the grass", [](Image& i) { level::set_slot(i, 1, {0, 30, 96, 20, 96}); },
         Check::enemy_out_of_reach,
         "enemy in slot 1 (type 0) on row 96 never meets the hero, walking, standing or jumping on the ground below it"},
        {"a beetle at the hero's height", [](Image& i) { level::set_slot(i, 1, {0, 30, 95, 20, 95}); }, {}, ""},
        {"a bird a jump meets", [](Image& i) { level::set_slot(i, 1, {4, 30, 93, 20, 93}); }, {}, ""},
        {"a bird out of a jump's reach", [](Image& i) { level::set_slot(i, 1, {4, 30, 91, 20, 91}); },
         Check::enemy_out_of_reach, "slot 1 (type 4) on row 91 never meets the hero"},
        {"a spider over a pool", [](Image& i) { for (int x = 14; x < 38; ++x) put(i, x, 97, level::obj::water_a); },
         Check::enemy_out_of_reach, "slot 1 (type 3) on row 95 never meets the hero"},
        {"a spider through the start", [](Image& i) { level::set_slot(i, 1, {3, 8, 95, 2, 95}); },
         Check::enemy_over_start, "enemy in slot 1 (type 3) walks through the start (2, 95): the hero is safe there only until he settles"},
        {"a spider turning short of the start", [](Image& i) { level::set_slot(i, 1, {3, 8, 95, 3, 95}); }, {}, ""},
    };
    for (const auto& c : cases) {
        Image image = sound_level();
        c.spoil(image);
        const std::vector<Finding> found = level::check_level(image);
        // An empty expect means the spoilt level must produce no finding at all.
        if (*c.expect == '\0') {
            EXPECT_EQ(listed(found), "") << c.name;
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << c.name << ":\n" << listed(found);
        EXPECT_EQ(found[0].severity, Severity::warning) << c.name;
        EXPECT_EQ(found[0].check, c.check) << c.name;
        EXPECT_EQ(found[0].slot, 1) << c.name;
        // The text is matched as a substring, so a case may give only its telling part.
        EXPECT_NE(found[0].text.find(c.expect), std::string::npos) << c.name << ": " << found[0].text;
    }
}

// Markers at (3, 90), (7, 10), (7, 12) and (5, 95) are read in file order, column by column and
// then row by row, so column 7 comes last and within it row 12 follows row 10, which makes (7, 12)
// the start.
TEST(LevelChecks, TheStartIsTheLastMarkerInFileOrder) {
    Image image = level::new_image();
    int x = -1, y = -1;
    // With no marker at all, start_cell reports false.
    EXPECT_FALSE(level::start_cell(image, x, y));
    put(image, 3, 90, 41);
    put(image, 7, 10, 41);
    put(image, 7, 12, 41);
    put(image, 5, 95, 41);
    ASSERT_TRUE(level::start_cell(image, x, y));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 12);
}

}  // namespace
