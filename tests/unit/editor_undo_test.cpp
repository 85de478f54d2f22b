// editor_undo_test.cpp -- undo and redo through real clicks and keys, the unsaved mark, the recovery copy
#include "tests/support/editor_fixture.h"
#include "tests/support/level_bytes.h"

#include "editor/edits.h"
#include "editor/level_io.h"
#include "editor/objects.h"
#include "editor/recovery.h"
#include "editor/state.h"

#include <filesystem>
#include <functional>
#include <string>

namespace editor_test {

namespace {

using editor::editor_edge::Key;
using test_files::Bytes;

Bytes model_bytes() {
    level::Image image;
    editor::model_to_image(image);
    return test_files::encoded(image);
}

}  // namespace

class UndoTest : public EditorTest {
public:
    // For the table of edits below, whose rows are written as functions of the test.
    using EditorTest::click;
    using EditorTest::click_cell;
    using EditorTest::pass;
    using EditorTest::pick_enemy;
    using EditorTest::pick_item;
    using EditorTest::pick_tile;

protected:
    // A key pressed between passes, taken by the next pass.
    void key(Key k) {
        editor::recording::keys.push_back(k);
        pass(600, 10, 0);
    }
    void save() { click(410, 50); }
    bool marked() const {
        const std::string& t = editor::recording::title;
        return t.size() >= 2 && t.compare(t.size() - 2, 2, " *") == 0;
    }
};

// Each edit, as a user makes it, is one step: undone, the level's bytes and the placement step are
// exactly what they were before it; done again, exactly what it made.
TEST_F(UndoTest, EachKindOfEditIsOneStepThatUndoesToTheExactBytes) {
    struct Case {
        const char* what;
        std::function<void(UndoTest&)> before;  // what comes first, not undone
        std::function<void(UndoTest&)> edit;    // the one step
    };
    const Case cases[] = {
        {"a paint stroke over five cells, one cell painted twice",
         [](UndoTest& t) { t.pick_tile(200); },
         [](UndoTest& t) {
             for (int x : {8, 24, 40, 24, 56, 72}) t.pass(x, 40, 1);
             t.pass(72, 40, 0);
         }},
        {"an item over a tile", [](UndoTest& t) { t.pick_tile(300); t.click_cell(3, 90); t.pick_item(160); },
         [](UndoTest& t) { t.click_cell(3, 90); }},
        {"an enemy, both ends", [](UndoTest& t) { t.pick_enemy(4); },
         [](UndoTest& t) {
             t.click_cell(2, 90);
             t.click_cell(9, 93);
         }},
        {"an enemy's first end only", [](UndoTest& t) { t.pick_enemy(7); }, [](UndoTest& t) { t.click_cell(5, 95); }},
        {"an enemy removed with its cell",
         [](UndoTest& t) {
             t.pick_tile(250);
             t.click_cell(6, 91);
             t.pick_enemy(2);
             t.click_cell(6, 91);
             t.click_cell(8, 91);
         },
         [](UndoTest& t) { t.click_cell(6, 91, 2); }},
        {"a cell erased", [](UndoTest& t) { t.pick_tile(222); t.click_cell(4, 92); },
         [](UndoTest& t) { t.click_cell(4, 92, 2); }},
        {"the start marker set again elsewhere",
         [](UndoTest& t) {
             t.click(410, 125);  // SELECT Start Position
             t.click_cell(1, 97);
         },
         [](UndoTest& t) { t.click_cell(12, 96); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.before(*this);
        const Bytes before = model_bytes();
        const int nstatus_before = editor::session.nstatus;
        const std::size_t steps = editor::edits.history.undoable();
        c.edit(*this);
        const Bytes after = model_bytes();
        const int nstatus_after = editor::session.nstatus;
        ASSERT_NE(after, before);
        EXPECT_EQ(editor::edits.history.undoable(), steps + 1);

        key(Key::undo);
        EXPECT_EQ(model_bytes(), before);
        EXPECT_EQ(editor::session.nstatus, nstatus_before);
        key(Key::redo);
        EXPECT_EQ(model_bytes(), after);
        EXPECT_EQ(editor::session.nstatus, nstatus_after);
        key(Key::undo);
        save();
        EXPECT_EQ(test_files::read_bytes(name), before);
    }
}

TEST_F(UndoTest, StepsUndoInTurnBackToTheLoadedLevelAndRedoForward) {
    pick_tile(200);
    const Bytes start = model_bytes();
    std::vector<Bytes> made;
    for (int x = 1; x <= 4; ++x) {
        click_cell(x, 90);
        made.push_back(model_bytes());
    }
    for (int i = 3; i >= 0; --i) {
        EXPECT_EQ(model_bytes(), made[static_cast<std::size_t>(i)]);
        key(Key::undo);
    }
    EXPECT_EQ(model_bytes(), start);
    key(Key::undo);  // nothing more to undo: nothing changes
    EXPECT_EQ(model_bytes(), start);
    key(Key::redo);
    key(Key::redo);
    EXPECT_EQ(model_bytes(), made[1]);
    click_cell(7, 90);  // a new edit: what was undone cannot come back
    key(Key::redo);
    EXPECT_EQ(editor::model.map[3 * 100 + 90], -1);
    EXPECT_EQ(editor::model.map[7 * 100 + 90], 200);
}

TEST_F(UndoTest, AReloadStartsANewHistory) {
    level::Image on_disk = level::new_image();
    on_disk[level::cell_word(5, 5)] = 175;
    ASSERT_TRUE(level::write_file(name.c_str(), on_disk).ok);
    pick_tile(200);
    click_cell(3, 90);
    click(410, 70);  // RE-LOAD Level
    EXPECT_EQ(model_bytes(), test_files::encoded(on_disk));
    EXPECT_EQ(editor::edits.history.undoable(), 0u);
    key(Key::undo);
    EXPECT_EQ(model_bytes(), test_files::encoded(on_disk));
    EXPECT_FALSE(marked());
}

TEST_F(UndoTest, TheTitleIsMarkedWhileTheModelDiffersFromTheFile) {
    EXPECT_EQ(editor::recording::title, "dorpel - " + name);
    pick_tile(200);
    click_cell(3, 90);
    EXPECT_EQ(editor::recording::title, "dorpel - " + name + " *");
    save();
    EXPECT_FALSE(marked());
    key(Key::undo);
    EXPECT_TRUE(marked());
    key(Key::redo);
    EXPECT_FALSE(marked());  // back to what the file holds
    // A drag is marked while it is still held, before it is a whole step.
    pass(8, 40, 1);
    EXPECT_TRUE(marked());
    pass(8, 40, 0);
}

TEST_F(UndoTest, UnsavedEditsAreKeptBesideTheLevelAndNothingIsWrittenWithoutThem) {
    const std::string copy = editor::recovery_name(name);
    editor::keep_unsaved_edits(name.c_str());
    EXPECT_FALSE(std::filesystem::exists(copy));
    pick_tile(200);
    click_cell(3, 90);
    const Bytes edited = model_bytes();
    editor::keep_unsaved_edits(name.c_str());
    EXPECT_EQ(test_files::read_bytes(copy), edited);
    EXPECT_FALSE(std::filesystem::exists(name));  // a new level: the level file itself is never written
    std::filesystem::remove(copy);
    save();
    editor::keep_unsaved_edits(name.c_str());
    EXPECT_FALSE(std::filesystem::exists(copy));
}

TEST_F(UndoTest, ANewerRecoveryCopyIsToldInTheBandAtStart) {
    level::Image copy = level::new_image();
    copy[0] = 175;
    ASSERT_TRUE(level::write_file(editor::recovery_name(name).c_str(), copy).ok);
    SetUp();  // opens the level again, with the copy beside it
    int text = 0;
    for (int y = 104; y < 120; ++y)
        for (int x = 400; x < 640; ++x) text += pixel(x, y) == editor::text_colour;
    EXPECT_GT(text, 0);
    EXPECT_TRUE(editor::display.note_shown);
}

// After each save the level checks run: the first finding goes in the band ("saved; ...") and, whole,
// in one line on standard error with how many more there are; the shipped levels give none, so their
// band stays blank.
TEST_F(UndoTest, ASaveShowsTheLevelsFirstFaultInTheBand) {
    level::Image no_exit = shipped_level(1);
    for (int32_t& word : no_exit)
        if (word == 438 || word == 439) word = level::empty;  // only cells hold these codes
    const struct {
        const char* what;
        level::Image image;
        const char* band;    // nullptr: the band stays blank
        const char* stderr_has;
    } cases[] = {
        {"level 1", shipped_level(1), nullptr, ""},
        {"level 2", shipped_level(2), nullptr, ""},
        {"level 3", shipped_level(3), nullptr, ""},
        {"a new level", level::new_image(), "saved; no start marker",
         "level.lvx: saved; 0 start markers: a level needs exactly one (and "},
        {"level 1 with its exit erased", no_exit, "saved; no level exit",
         "level.lvx: saved; no level exit (code 438 or 439)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        editor::image_to_model(c.image);
        testing::internal::CaptureStderr();
        save();
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_EQ(test_files::read_bytes(name), test_files::encoded(c.image));
        BITMAP* want = create_bitmap(240, 16);
        clear_to_color(want, editor::background_colour);
        if (c.band) textout_ex(want, editor::small_font(), c.band, 0, 0, editor::text_colour, 0);
        int differing = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 240; ++x) differing += getpixel(want, x, y) != pixel(400 + x, 104 + y);
        destroy_bitmap(want);
        EXPECT_EQ(differing, 0);
        if (*c.stderr_has)
            EXPECT_NE(err.find(c.stderr_has), std::string::npos) << err;
        else
            EXPECT_EQ(err, "");
    }
}

}  // namespace editor_test
