// editor_enemies_test.cpp -- enemy placement in two clicks, slot numbering, removal, and the pending record
#include "tests/support/editor_fixture.h"

#include "editor/state.h"
#include "level/geometry.h"

#include <cstdio>

using editor::recording::Call;

namespace editor_test {

namespace {

struct Record {
    int type, x, y, x2, extra;
};

void expect_slot(int i, Record r) {
    const level::Placement& n = editor::model.nasty[i];
    EXPECT_EQ(n.type, r.type) << "slot " << i;
    EXPECT_EQ(n.x, r.x) << "slot " << i;
    EXPECT_EQ(n.y, r.y) << "slot " << i;
    EXPECT_EQ(n.x2, r.x2) << "slot " << i;
    EXPECT_EQ(n.extra, r.extra) << "slot " << i;
}

constexpr Record removed{-1, -1, -1, -1, -1};

}  // namespace

using EnemyTest = EditorTest;

TEST_F(EnemyTest, TwoClicksMakeARecordOnTheStartRowInNewSlotsFromOne) {
    pick_enemy(6);
    click_cell(5, 92);
    EXPECT_EQ(editor::session.nstatus, 1);
    EXPECT_EQ(editor::model.ncount, 1);
    expect_slot(1, {6, 5, 92, -1, -1});
    click_cell(9, 95);  // the row of the second click is ignored
    EXPECT_EQ(editor::session.nstatus, 0);
    expect_slot(1, {6, 5, 92, 9, 92});

    pick_enemy(13);
    click_cell(12, 90);
    click_cell(2, 90);  // the ends may come in either order
    pick_enemy(0);
    click_cell(6, 93);
    click_cell(6, 93);  // both ends may be the same cell
    expect_slot(2, {13, 12, 90, 2, 90});
    expect_slot(3, {0, 6, 93, 6, 93});
    EXPECT_EQ(editor::model.ncount, 3);
    expect_slot(0, removed);  // slot 0 is never handed out
}

// The editor polls the buttons every 100 ms, so an ordinary click of 0.2 to 0.3 s is seen by two or
// three passes: each placement step waits for a release since the step before it.
TEST_F(EnemyTest, OnePressIsOnePlacementStepHoweverLongItIsHeld) {
    pick_enemy(4);
    struct Press {
        int cx, cy, passes;  // held over map cell (cx, cy) for that many passes, then released
        int ncount, nstatus;
    };
    const Press presses[] = {{5, 92, 3, 1, 1}, {9, 92, 2, 1, 0}, {12, 90, 3, 2, 1}, {12, 90, 1, 2, 0}};
    for (const Press& p : presses) {
        SCOPED_TRACE(testing::Message() << "press on " << p.cx << "," << p.cy);
        constexpr int middle = level::cell_px / 2;
        for (int i = 0; i < p.passes; ++i)
            pass(level::to_pixel(p.cx, middle, editor::session.lxoff), level::to_pixel(p.cy, middle, editor::session.lyoff), 1);
        EXPECT_EQ(editor::model.ncount, p.ncount);
        EXPECT_EQ(editor::session.nstatus, p.nstatus);
        pass(600, 120, 0);
    }
    expect_slot(1, {4, 5, 92, 9, 92});
    expect_slot(2, {4, 12, 90, 12, 90});
    expect_slot(3, removed);

    // A drag from the first end to the second is still one press: the second end waits for a release.
    for (int x = 8; x <= 88; x += level::cell_px) pass(x, 40, 1);
    expect_slot(3, {4, 0, 89, -1, -1});
    pass(600, 120, 0);
    click_cell(5, 89);
    expect_slot(3, {4, 0, 89, 5, 89});
}

TEST_F(EnemyTest, RemovedSlotsAreNeverReused) {
    pick_enemy(1);
    click_cell(3, 90);
    click_cell(4, 90);
    click_cell(4, 90, 2);  // the second end removes the record as well
    click_cell(3, 91);
    click_cell(6, 91);
    EXPECT_EQ(editor::model.ncount, 2);
    expect_slot(1, removed);
    expect_slot(2, {1, 3, 91, 6, 91});
}

TEST_F(EnemyTest, RightClickInEnemyModeRemovesEveryEnemyAtEitherEndAndErasesTheCell) {
    editor::model.map[3 * 100 + 90] = 200;
    editor::model.map[5 * 100 + 90] = 201;
    pick_enemy(2);
    click_cell(3, 90);
    click_cell(5, 90);  // slot 1: 3..5
    click_cell(5, 90);
    click_cell(8, 90);  // slot 2: 5..8
    click_cell(1, 90);
    click_cell(3, 90);  // slot 3: 1..3
    click_cell(7, 91);
    click_cell(7, 91);  // slot 4: elsewhere

    choose_mode(Mode::tiles);
    click_cell(5, 90, 2);  // tile mode: only the cell
    EXPECT_EQ(editor::model.map[5 * 100 + 90], -1);
    expect_slot(1, {2, 3, 90, 5, 90});

    choose_mode(Mode::enemies);
    editor::recording::reset();
    click_cell(3, 90, 2);
    expect_slot(1, removed);
    expect_slot(2, {2, 5, 90, 8, 90});
    expect_slot(3, removed);
    expect_slot(4, {2, 7, 91, 7, 91});
    EXPECT_EQ(editor::model.map[3 * 100 + 90], -1);
    EXPECT_EQ(editor::model.ncount, 4);
    EXPECT_EQ(editor::recording::count(Call::hide), 2);  // removal, then the erased cell
}

TEST_F(EnemyTest, RemovingThePendingEnemyDoesNotEndThePlacement) {
    pick_enemy(4);
    click_cell(3, 90);
    click_cell(3, 90, 2);
    expect_slot(1, removed);
    EXPECT_EQ(editor::session.nstatus, 1);
    click_cell(6, 92);
    EXPECT_EQ(editor::session.nstatus, 0);
    EXPECT_EQ(editor::model.ncount, 1);
    expect_slot(1, {-1, -1, -1, 6, -1});  // type stays -1: nobody shows it
}

// A reload replaces the record the first click made, so it ends the placement: the next click in
// the map starts a new enemy instead of finishing whatever the file holds in slot ncount.
TEST_F(EnemyTest, AReloadBetweenTheClicksEndsThePlacementAModeChangeOrScrollDoesNot) {
    struct Case {
        const char* what;
        int ncount;       // in the file reloaded between the clicks; -1: no good file to reload
        bool scroll;      // scroll down and back instead of changing mode (when nothing is reloaded)
        int nstatus;      // after what happened between the clicks
        int slot;         // the slot the next click writes
        Record after;     // that slot afterwards
        Record untouched; // the file's own record in slot ncount, or slot 0, which nothing may change
    };
    constexpr Record file_enemy{5, 20, 40, 22, 40};
    const Case cases[] = {
        {"mode change", -1, false, 1, 1, {9, 2, 88, 6, 88}, removed},
        {"scrolling", -1, true, 1, 1, {9, 2, 88, 6, 88}, removed},
        {"reload of a level with enemies", 3, false, 0, 4, {9, 6, 95, -1, -1}, file_enemy},
        {"reload of a level without enemies", 0, false, 0, 1, {9, 6, 95, -1, -1}, removed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();  // a fresh editor for each case
        SetUp();
        pick_enemy(9);
        click_cell(2, 88);
        if (c.ncount >= 0) {
            level::Image image = level::new_image();
            image[level::ncount_word] = c.ncount;
            if (c.ncount > 0) level::set_slot(image, c.ncount, {5, 20, 40, 22, 40});
            ASSERT_TRUE(level::write_file(name.c_str(), image).ok);
            click(410, 70);
            ASSERT_EQ(editor::model.ncount, c.ncount);
        } else if (c.scroll) {
            click(335, 8);
            click(335, 175);
        } else {
            choose_mode(Mode::items);
            choose_mode(Mode::enemies);
        }
        EXPECT_EQ(editor::session.nstatus, c.nstatus);
        click_cell(6, 95);
        expect_slot(c.slot, c.after);
        expect_slot(c.ncount > 0 ? c.ncount : 0, c.untouched);
    }
}

TEST_F(EnemyTest, AFailedReloadKeepsThePendingEnemy) {
    pick_enemy(9);
    click_cell(2, 88);
    std::FILE* f = std::fopen(name.c_str(), "wb");  // a damaged file: the model stays as it was
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    testing::internal::CaptureStderr();
    click(410, 70);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(editor::session.nstatus, 1);
    click_cell(6, 95);
    EXPECT_EQ(editor::session.nstatus, 0);
    expect_slot(1, {9, 2, 88, 6, 88});
}

TEST_F(EnemyTest, APendingRecordIsSavedWithItsSecondEndEmpty) {
    pick_enemy(7);
    click_cell(10, 89);
    click(410, 50);
    level::Image image;
    ASSERT_TRUE(level::read_file(name.c_str(), image).ok);
    EXPECT_EQ(image[level::ncount_word], 1);
    const level::Placement p = level::slot(image, 1);
    EXPECT_EQ(p.type, 7);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 89);
    EXPECT_EQ(p.x2, -1);
    EXPECT_EQ(p.extra, -1);
    EXPECT_EQ(editor::session.nstatus, 1);  // saving does not end the placement
}

TEST_F(EnemyTest, WithEverySlotHandedOutAFirstClickPlacesNothing) {
    pick_enemy(3);
    editor::model.ncount = 299;
    click_cell(1, 90);
    click_cell(2, 90);
    expect_slot(300, {3, 1, 90, 2, 90});
    editor::recording::reset();
    click_cell(4, 90);
    EXPECT_EQ(editor::model.ncount, 300);
    EXPECT_EQ(editor::session.nstatus, 0);
    expect_slot(300, {3, 1, 90, 2, 90});
    EXPECT_EQ(editor::recording::count(Call::hide), 0);
}

TEST_F(EnemyTest, EnemyModeWithNothingPickedPlacesNothing) {
    choose_mode(Mode::enemies);
    click_cell(1, 90);
    EXPECT_EQ(editor::model.ncount, 0);
    EXPECT_EQ(editor::session.nstatus, 0);
}

}  // namespace editor_test
