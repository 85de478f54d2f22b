// editor_commands_test.cpp -- the command pass: hit areas and their edges, modes, picks, scrolling, the edit strips
#include "tests/support/editor_fixture.h"
#include "tests/support/temp_files.h"

#include "editor/level_io.h"
#include "editor/state.h"
#include "level/geometry.h"

#include "editor/controls.h"
#include "editor/screen.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using editor::recording::Call;

namespace editor_test {

namespace {

// Everything a command could change, to tell that a click did nothing at all.
struct Snapshot {
    Mode edstatus;
    int nstatus, subntype, tmouse, tend, lxoff, lyoff, ncount;
    std::array<int32_t, level::cells> level;
    test_files::Bytes file;
    int pointer_calls;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const std::string& name) {
    namespace e = editor;
    const int pointer_calls =
        static_cast<int>(e::recording::log.size()) - e::recording::count(Call::rest);
    return {e::session.edstatus, e::session.nstatus, e::session.subntype, e::session.tmouse, e::session.tend, e::session.lxoff, e::session.lyoff, e::model.ncount,
            e::model.map,    test_files::read_bytes(name), pointer_calls};
}

struct MenuCase {
    const char* what;
    int x0, x1, y0, y1;  // the inclusive hit area
    Mode mode;           // edit mode before the click
    bool (*fired)(const std::string& name);
};

bool cell_in_file(const std::string& name, int x, int y, int code) {
    level::Image image;
    return level::read_file(name.c_str(), image).ok && image[level::cell_word(x, y)] == code;
}

const MenuCase menu_cases[] = {
    {"PLACE Tiles", 401, 429, 146, 164, Mode::items, [](const std::string&) { return editor::session.edstatus == Mode::tiles; }},
    {"PLACE Items", 401, 429, 171, 184, Mode::tiles, [](const std::string&) { return editor::session.edstatus == Mode::items; }},
    {"PLACE Enemies", 401, 429, 196, 219, Mode::tiles, [](const std::string&) { return editor::session.edstatus == Mode::enemies; }},
    {"SELECT Start Position", 401, 429, 121, 131, Mode::tiles, [](const std::string&) { return editor::session.tmouse == 41; }},
    {"SAVE Level", 401, 429, 43, 60, Mode::tiles, [](const std::string& n) { return cell_in_file(n, 1, 1, 176); }},
    {"RE-LOAD Level", 401, 429, 63, 80, Mode::tiles, [](const std::string&) { return editor::model.map[0] == 175; }},
    {"RESET Cursor", 401, 449, 221, 249, Mode::tiles,
     [](const std::string&) {
         return editor::recording::count(Call::sprite) == 1 && editor::recording::pointer_sprite() == nullptr;
     }},
    {"QUIT Editor", 401, 429, 83, 100, Mode::tiles, [](const std::string&) { return editor::session.tend == 1; }},
    {"scroll left", 1, 15, 210, 226, Mode::tiles, [](const std::string&) { return editor::session.lxoff == 4; }},
    {"scroll right", 300, 316, 210, 226, Mode::tiles, [](const std::string&) { return editor::session.lxoff == 6; }},
    {"scroll up", 330, 346, 1, 16, Mode::tiles, [](const std::string&) { return editor::session.lyoff == 39; }},
    {"scroll down", 330, 346, 169, 183, Mode::tiles, [](const std::string&) { return editor::session.lyoff == 41; }},
};

FONT* object_font(int k) { return static_cast<FONT*>(editor::program.data[k].dat); }

}  // namespace

class CommandTest : public EditorTest {
protected:
    // The file holds cell (0, 0) = 175, the model cell (1, 1) = 176, so saving and reloading both show.
    void prepare(Mode mode) {
        level::Image image = level::new_image();
        image[level::cell_word(0, 0)] = 175;
        ASSERT_TRUE(level::write_file(name.c_str(), image).ok);
        editor::model.map.fill(-1);
        editor::model.map[1 * 100 + 1] = 176;
        editor::session.edstatus = mode;
        editor::session.lxoff = 5;
        editor::session.lyoff = 40;
        editor::session.tend = 0;
        editor::recording::reset();
    }
};

// A menu entry answers in its own area and anywhere on its drawn text; a scroll button in its area.
TEST_F(CommandTest, EachMenuEntryAndScrollButtonFiresInsideItsAreaOnly) {
    for (const MenuCase& c : menu_cases) {
        SCOPED_TRACE(c.what);
        const editor::Control* control = nullptr;
        for (const editor::Control& k : editor::controls)
            if (k.text && std::string(k.text) == c.what) control = &k;
        std::vector<editor::Area> areas = {{c.x0, c.x1, c.y0, c.y1}};
        if (control) areas.push_back(editor::label_area(*control));
        const auto answers = [&](int x, int y) {
            for (const editor::Area& a : areas)
                if (x >= a.x0 && x <= a.x1 && y >= a.y0 && y <= a.y1) return true;
            return false;
        };
        // Every corner of each area and its four neighbours outside it.
        std::vector<std::array<int, 2>> probes;
        for (const editor::Area& a : areas)
            for (const int x : {a.x0, a.x1})
                for (const int y : {a.y0, a.y1}) {
                    const int out_x = x == a.x0 ? x - 1 : x + 1, out_y = y == a.y0 ? y - 1 : y + 1;
                    for (const std::array<int, 2> p : {std::array{x, y}, std::array{out_x, y}, std::array{x, out_y}})
                        probes.push_back(p);
                }
        // A point just outside may be another entry's: "RESET Cursor"'s text begins at y 220, the
        // row below the old area of "PLACE Enemies".
        const auto anothers = [&](int x, int y) {
            for (const editor::Control& k : editor::controls) {
                if (&k == control || (k.hit.x0 == c.x0 && k.hit.y0 == c.y0) || k.button != 1) continue;
                std::vector<editor::Area> theirs = {k.hit};
                if (k.text) theirs.push_back(editor::label_area(k));
                for (const editor::Area& a : theirs)
                    if (x >= a.x0 && x <= a.x1 && y >= a.y0 && y <= a.y1) return true;
            }
            return false;
        };
        for (const auto& p : probes) {
            if (!answers(p[0], p[1]) && anothers(p[0], p[1])) continue;
            prepare(c.mode);
            const Snapshot before = snapshot(name);
            click(p[0], p[1]);
            if (answers(p[0], p[1]))
                EXPECT_TRUE(c.fired(name)) << "at " << p[0] << "," << p[1];
            else
                EXPECT_TRUE(snapshot(name) == before) << "at " << p[0] << "," << p[1];
        }
        prepare(c.mode);  // the right button never works a menu entry or a scroll button
        const Snapshot before = snapshot(name);
        pass(c.x0, c.y0, 2);
        EXPECT_TRUE(snapshot(name) == before);
    }
}

// The drawn text reaches well past the 29 pixels that always answered: its whole width answers now,
// and the areas below the text that always answered still do.
TEST_F(CommandTest, MenuTextAnswersToItsRightEndAndTheOldAreasStillDo) {
    struct Probe {
        int x, y;
        bool fires;
    };
    // Tile mode, so "PLACE Items" (text at y 170) fires by a mode change; "RESET Cursor" (y 220)
    // by the pointer's picture; its old area runs down to y 249, below its text.
    const int items_end = 400 + text_length(object_font(40), "PLACE Items") - 1;
    const int reset_end = 400 + text_length(object_font(40), "RESET Cursor") - 1;
    ASSERT_GT(items_end, 429);
    ASSERT_GT(reset_end, 449);
    const Probe probes[] = {{400, 175, true},       {430, 175, true},           {items_end, 175, true},
                            {items_end + 1, 175, false}, {399, 175, false},     {400, 230, true},
                            {reset_end, 230, true}, {reset_end + 1, 230, false}, {449, 245, true},
                            {450, 245, false},      {400, 245, false}};
    for (const Probe& p : probes) {
        prepare(Mode::tiles);
        click(p.x, p.y);
        const bool fired = p.y == 175 ? editor::session.edstatus == Mode::items : editor::recording::count(Call::sprite) == 1;
        EXPECT_EQ(fired, p.fires) << p.x << "," << p.y;
    }
}

// One press is one menu action: a button held over "SAVE Level" for many passes saves once, and
// slid onto another entry still held, does nothing there.
TEST_F(CommandTest, AHeldPressIsOneMenuActionAndTheNextNeedsARelease) {
    prepare(Mode::tiles);
    for (int i = 0; i < 5; ++i) pass(410, 50, 1);
    EXPECT_TRUE(cell_in_file(name, 1, 1, 176));
    std::remove(name.c_str());
    for (int i = 0; i < 3; ++i) pass(410, 50, 1);
    EXPECT_FALSE(std::filesystem::exists(name)) << "a held button saved again";
    pass(410, 90, 1);  // still held, now over "QUIT Editor"
    EXPECT_EQ(editor::session.tend, 0);
    pass(410, 90, 0);
    pass(410, 90, 1);
    EXPECT_EQ(editor::session.tend, 1);
    // Scroll buttons are no menu entries: held, they go on scrolling pass after pass.
    prepare(Mode::tiles);
    for (int i = 0; i < 3; ++i) pass(305, 215, 1);
    EXPECT_EQ(editor::session.lxoff, 8);
}

TEST_F(CommandTest, EveryPassEndsWithOnePauseAndRedrawsOnlyWithThePointerHidden) {
    pick_tile(200);
    const int points[][3] = {{8, 8, 1}, {8, 8, 2}, {410, 50, 1}, {305, 215, 1}, {410, 175, 1}, {410, 90, 1}, {600, 10, 0}};
    for (const auto& p : points) {
        pass(600, 10, 0);  // let go between them: each press is a menu action of its own
        editor::recording::reset();
        pass(p[0], p[1], p[2]);
        ASSERT_FALSE(editor::recording::log.empty());
        EXPECT_EQ(editor::recording::count(Call::rest), 1);
        EXPECT_EQ(editor::recording::log.back().call, Call::rest);
        EXPECT_EQ(editor::recording::log.back().a, 100);
        EXPECT_EQ(editor::recording::changes_while_shown, 0);
        EXPECT_EQ(editor::recording::count(Call::hide), editor::recording::count(Call::show));
    }
    EXPECT_EQ(editor::session.tend, 1);  // "QUIT Editor" was among them, and the pass still paused
}

TEST_F(CommandTest, APassWithNothingUnderThePointerDrawsNothing) {
    const Snapshot before = snapshot(name);
    const int points[][3] = {{600, 10, 1}, {8, 8, 1}, {410, 150, 1}, {500, 300, 2}, {325, 100, 1}, {100, 200, 1}};
    for (const auto& p : points) pass(p[0], p[1], p[2]);  // no pick yet, tile mode already, outside every area
    EXPECT_TRUE(snapshot(name) == before);
    EXPECT_EQ(editor::recording::count(Call::rest), 6);
}

TEST_F(CommandTest, PickersHitOnlyStrictlyInsideTheirSquares) {
    struct Probe {
        Mode mode;
        int x, y, expect;  // expect: tmouse after the click, 0 for no pick
    };
    const Probe probes[] = {
        {Mode::tiles, 1, 251, 175},  {Mode::tiles, 15, 265, 175}, {Mode::tiles, 0, 258, 0},   {Mode::tiles, 8, 250, 0},    {Mode::tiles, 16, 258, 0},
        {Mode::tiles, 17, 258, 0},   {Mode::tiles, 18, 258, 176}, {Mode::tiles, 8, 266, 0},   {Mode::tiles, 8, 267, 0},    {Mode::tiles, 8, 268, 212},
        {Mode::tiles, 613, 251, 211}, {Mode::tiles, 35, 404, 510}, {Mode::tiles, 52, 404, 0},  {Mode::items, 1, 251, 139},  {Mode::items, 20, 258, 0},
        {Mode::items, 21, 258, 140}, {Mode::items, 621, 258, 170}, {Mode::items, 41, 271, 173}, {Mode::items, 61, 271, 0},  {Mode::items, 61, 351, 0},
        {Mode::enemies, 1, 251, 59},   {Mode::enemies, 31, 281, 59},  {Mode::enemies, 32, 260, 0},  {Mode::enemies, 63, 260, 0},   {Mode::enemies, 65, 251, 64},
        {Mode::enemies, 8, 282, 0},    {Mode::enemies, 193, 315, 130}, {Mode::enemies, 257, 315, 0},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(p.mode) << " at " << p.x << "," << p.y);
        choose_mode(p.mode);
        editor::session.tmouse = 0;
        editor::recording::reset();
        click(p.x, p.y);
        EXPECT_EQ(editor::session.tmouse, p.expect);
        if (p.expect) {
            EXPECT_EQ(editor::recording::pointer_sprite(), object(p.expect));
            ASSERT_EQ(editor::recording::count(Call::focus), 1);
            EXPECT_EQ(editor::recording::log[2].a, 0);
            EXPECT_EQ(editor::recording::log[2].b, 0);
        } else {
            EXPECT_EQ(editor::recording::count(Call::sprite), 0);
        }
        EXPECT_EQ(editor::recording::changes_while_shown, 0);
    }
}

TEST_F(CommandTest, EnemyPickSetsTypeAndItsFirstSprite) {
    const int first_sprite[] = {59, 64, 68, 74, 78, 82, 93, 96, 102, 109, 112, 116, 119, 130};
    for (int type = 0; type < 14; ++type) {
        pick_enemy(type);
        EXPECT_EQ(editor::session.tmouse, first_sprite[type]);
    }
}

TEST_F(CommandTest, ModeChangesRedrawEverythingAndTheCurrentModeIsIgnored) {
    editor::recording::reset();
    click(410, 150);  // already tile mode
    EXPECT_EQ(editor::recording::count(Call::hide), 0);
    for (Mode mode : {Mode::items, Mode::enemies, Mode::tiles, Mode::enemies}) {
        editor::recording::reset();
        choose_mode(mode);
        EXPECT_EQ(editor::recording::count(Call::hide), 1);
        EXPECT_EQ(editor::recording::changes_while_shown, 0);
        EXPECT_EQ(pixel(639, 479), 96);  // the background again
        EXPECT_EQ(pixel(537 + 50, 140 + 50), 0);  // overview redrawn over it
    }
}

TEST_F(CommandTest, PickSurvivesModeChangesResetCursorSaveAndReload) {
    pick_tile(200);
    choose_mode(Mode::items);
    click(410, 230);  // RESET Cursor
    EXPECT_EQ(editor::recording::pointer_sprite(), nullptr);
    click(410, 50);   // SAVE
    click(410, 70);   // RE-LOAD
    click_cell(3, 90);
    EXPECT_EQ(editor::model.map[3 * 100 + 90], 200);

    pick_enemy(3);
    choose_mode(Mode::tiles);
    click_cell(4, 90);  // an enemy pick writes the type's first sprite as a cell code
    EXPECT_EQ(editor::model.map[4 * 100 + 90], 74);
}

TEST_F(CommandTest, NothingIsWrittenBeforeTheFirstPick) {
    for (Mode mode : {Mode::tiles, Mode::items, Mode::enemies}) {
        choose_mode(mode);
        click_cell(2, 90);
    }
    EXPECT_EQ(editor::model.map[2 * 100 + 90], -1);
    EXPECT_EQ(editor::model.ncount, 0);
}

TEST_F(CommandTest, StartMarkerIsWrittenInTileAndItemModeButNotInEnemyMode) {
    pick_enemy(5);
    click(410, 125);  // SELECT Start Position
    EXPECT_EQ(editor::recording::pointer_sprite(), object(41));
    click_cell(1, 90);
    EXPECT_EQ(editor::model.map[1 * 100 + 90], -1);
    EXPECT_EQ(editor::model.nasty[1].type, 5);
    choose_mode(Mode::items);
    click_cell(1, 91);
    click_cell(2, 91);  // a second marker does not remove the first
    EXPECT_EQ(editor::model.map[1 * 100 + 91], 41);
    EXPECT_EQ(editor::model.map[2 * 100 + 91], 41);
}

TEST_F(CommandTest, DraggingPaintsATrailAndTheRightButtonErases) {
    pick_item(150);
    for (int x = 8; x < 80; x += level::cell_px) pass(x, 40, 1);  // held over five cells of row 89
    for (int c = 0; c < 5; ++c) EXPECT_EQ(editor::model.map[c * 100 + 89], 150);
    click_cell(2, 89, 2);
    EXPECT_EQ(editor::model.map[2 * 100 + 89], -1);
    EXPECT_EQ(editor::model.map[3 * 100 + 89], 150);
}

TEST_F(CommandTest, ScrollingStopsAtTheLimitsAndTheStripsStillReachTheLastColumnAndRow) {
    for (int i = 0; i < 100; ++i) click(305, 215);
    EXPECT_EQ(editor::session.lxoff, 79);
    for (int i = 0; i < 5; ++i) click(335, 175);
    EXPECT_EQ(editor::session.lyoff, 87);
    pick_tile(300);
    struct Probe {
        int x, y, cx, cy;  // cx < 0: nothing may change
    };
    const Probe probes[] = {{324, 100, 99, 93}, {320, 10, 99, 87}, {100, 192, 85, 99},
                            {324, 199, 99, 99}, {325, 100, -1, 0}, {100, 200, -1, 0}};
    for (const Probe& p : probes) {
        std::array<int32_t, level::cells> before = editor::model.map;
        click(p.x, p.y);
        if (p.cx >= 0) before[p.cx * 100 + p.cy] = 300;
        EXPECT_TRUE(editor::model.map == before) << p.x << "," << p.y;
    }
    for (int i = 0; i < 100; ++i) click(8, 215);
    for (int i = 0; i < 100; ++i) click(335, 8);
    EXPECT_EQ(editor::session.lxoff, 0);
    EXPECT_EQ(editor::session.lyoff, 0);
}

TEST_F(CommandTest, ReloadReplacesTheModelButKeepsTheViewAndThePick) {
    level::Image image = level::new_image();
    image[level::cell_word(7, 95)] = 41;  // start markers stay in the editor's map
    image[level::ncount_word] = 2;
    level::set_slot(image, 2, {4, 10, 90, 12, 90});
    ASSERT_TRUE(level::write_file(name.c_str(), image).ok);
    pick_tile(180);
    click_cell(0, 88);
    click(305, 215);
    click(410, 70);
    EXPECT_EQ(editor::model.map[0 * 100 + 88], -1);
    EXPECT_EQ(editor::model.map[7 * 100 + 95], 41);
    EXPECT_EQ(editor::model.ncount, 2);
    EXPECT_EQ(editor::model.nasty[2].type, 4);
    EXPECT_EQ(editor::model.nasty[2].x2, 12);
    EXPECT_EQ(editor::session.lxoff, 1);
    EXPECT_EQ(editor::session.lyoff, 87);
    EXPECT_EQ(editor::session.tmouse, 180);
}

}  // namespace editor_test
