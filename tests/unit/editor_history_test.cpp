// editor_history_test.cpp -- the undo history on its own, the recovery copy's name and write, and test-play's runner
#include "editor/history.h"
#include "editor/recovery.h"
#include "editor/test_play.h"
#include "tests/support/level_bytes.h"
#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace editor_test {

namespace {

using editor::History;
using editor::StepKind;

// Takes the image by value, so it returns a changed copy and leaves the caller's image alone; each
// image below is built from the one before it.
level::Image with(level::Image image, int word, int32_t value) {
    image[word] = value;
    return image;
}

}  // namespace

TEST(History, StepsUndoAndRedoToTheExactImagesInOrder) {
    History h;
    const level::Image start = level::new_image();
    h.reset(start, 0);
    const level::Image a = with(start, level::cell_word(2, 3), 200);
    const level::Image b = with(a, level::cell_word(2, 4), 201);
    const level::Image c = with(b, level::cell_word(2, 3), level::empty);
    for (const level::Image* next : {&a, &b, &c}) {
        // Each record is followed by close, so the three images become three separate steps;
        // records without a close between them join into one step, as the next test shows.
        EXPECT_TRUE(h.record(*next, 0, StepKind::edit));
        h.close();
    }
    EXPECT_EQ(h.undoable(), 3u);
    EXPECT_TRUE(h.undo());
    EXPECT_EQ(h.image(), b);
    EXPECT_TRUE(h.undo());
    EXPECT_EQ(h.image(), a);
    EXPECT_TRUE(h.undo());
    EXPECT_EQ(h.image(), start);
    // Undo at the oldest image fails and leaves the current image where it was; redo at the newest
    // does the same.
    EXPECT_FALSE(h.undo());
    EXPECT_EQ(h.image(), start);
    EXPECT_TRUE(h.redo());
    EXPECT_TRUE(h.redo());
    EXPECT_EQ(h.image(), b);
    EXPECT_TRUE(h.redo());
    EXPECT_EQ(h.image(), c);
    EXPECT_FALSE(h.redo());
}

TEST(History, AStrokeHeldOverManyRecordsIsOneStepAndRepaintedCellsKeepTheirFirstValue) {
    History h;
    const level::Image start = with(level::new_image(), level::cell_word(5, 5), 300);
    h.reset(start, 0);
    level::Image now = start;
    for (int x = 0; x < 10; ++x) {
        now[level::cell_word(x, 5)] = 200;  // crosses (5, 5), which held 300
        h.record(now, 0, StepKind::edit);
    }
    // The same stroke paints (5, 5) a second time: undo must still give back 300, the value it
    // held before the stroke, and redo gives the last value, 201.
    now[level::cell_word(5, 5)] = 201;
    h.record(now, 0, StepKind::edit);
    h.close();
    EXPECT_EQ(h.undoable(), 1u);
    h.undo();
    EXPECT_EQ(h.image(), start);
    h.redo();
    EXPECT_EQ(h.image(), now);
}

TEST(History, AnEnemysSecondEndJoinsItsFirstEndUnlessAnotherStepCameBetween) {
    History h;
    const level::Image start = level::new_image();
    h.reset(start, 0);
    // Slot 1 with -1 in its last two fields is an enemy with only its first end placed.
    level::Image first = with(start, level::ncount_word, 1);
    level::set_slot(first, 1, {3, 4, 90, -1, -1});
    level::Image second = first;
    level::set_slot(second, 1, {3, 4, 90, 9, 90});
    // The second argument is what nstatus() reports while this step is the current one: 1 after
    // the first end, 0 once the second end is placed.
    h.record(first, 1, StepKind::enemy_start);
    h.close();
    h.record(second, 0, StepKind::enemy_end);
    h.close();
    // With no other step between them the second end joins the first, so one undo takes the whole
    // enemy away and one redo puts it back finished.
    EXPECT_EQ(h.undoable(), 1u);
    ASSERT_TRUE(h.undo());
    EXPECT_EQ(h.image(), start);
    EXPECT_EQ(h.nstatus(), 0);
    ASSERT_TRUE(h.redo());
    EXPECT_EQ(h.image(), second);
    EXPECT_EQ(h.nstatus(), 0);

    // A paint between the two ends: three steps, and undoing the first end brings back nstatus 0.
    h.reset(start, 0);
    h.record(first, 1, StepKind::enemy_start);
    h.close();
    const level::Image painted = with(first, level::cell_word(0, 0), 175);
    h.record(painted, 1, StepKind::edit);
    h.close();
    level::Image ended = painted;
    level::set_slot(ended, 1, {3, 4, 90, 9, 90});
    h.record(ended, 0, StepKind::enemy_end);
    h.close();
    // The paint closed a step of its own between the two ends, so they stay apart.
    EXPECT_EQ(h.undoable(), 3u);
    h.undo();
    // Undoing only the second end goes back to the painted image, recorded with nstatus 1.
    EXPECT_EQ(h.nstatus(), 1);
    h.undo();
    h.undo();
    EXPECT_EQ(h.image(), start);
    EXPECT_EQ(h.nstatus(), 0);
}

TEST(History, ANewStepAfterUndoForgetsTheUndoneOnes) {
    History h;
    const level::Image start = level::new_image();
    h.reset(start, 0);
    const level::Image a = with(start, 0, 175);
    h.record(a, 0, StepKind::edit);
    h.close();
    h.undo();
    const level::Image b = with(start, 1, 176);
    h.record(b, 0, StepKind::edit);
    h.close();
    // Recording b after undoing a drops a, so there is nothing left to redo.
    EXPECT_EQ(h.redoable(), 0u);
    EXPECT_FALSE(h.redo());
    // The one undo left goes from b straight back to start.
    h.undo();
    EXPECT_EQ(h.image(), start);
}

TEST(History, UnsavedFollowsTheBytesAgainstTheLastSave) {
    History h;
    const level::Image start = level::new_image();
    h.reset(start, 0);
    EXPECT_FALSE(h.unsaved());
    // Record compares bytes: an image equal to the current one adds no step and returns false.
    EXPECT_FALSE(h.record(start, 0, StepKind::edit));  // nothing changed: no step
    const level::Image a = with(start, 0, 175);
    h.record(a, 0, StepKind::edit);
    h.close();
    EXPECT_TRUE(h.unsaved());
    h.saved(a);
    EXPECT_FALSE(h.unsaved());
    h.undo();
    EXPECT_TRUE(h.unsaved());  // the file holds the edit, the editor no longer does
    // Redo returns to the exact bytes given to saved, so the level counts as saved again.
    h.redo();
    EXPECT_FALSE(h.unsaved());
    // Reset empties the history and takes its image as the saved one.
    h.reset(start, 0);
    EXPECT_FALSE(h.unsaved());
    EXPECT_EQ(h.undoable(), 0u);
}

TEST(Recovery, NameIsBesideTheLevelWithUnsavedBeforeTheSuffix) {
    const struct {
        const char* level;
        const char* copy;
    } rows[] = {
        {"mine.lvx", "mine.unsaved.lvx"},
        {"levels/mine.lvx", "levels/mine.unsaved.lvx"},
        {"/abs/path/MINE.LVX", "/abs/path/MINE.unsaved.lvx"},
        {"plans/hill", "plans/hill.unsaved.lvx"},
        {"a.lvx.bak", "a.lvx.bak.unsaved.lvx"},
        {"dir.lvx/plain", "dir.lvx/plain.unsaved.lvx"},
        {".lvx", ".lvx.unsaved.lvx"},
        {"x.unsaved.lvx", "x.unsaved.unsaved.lvx"},
    };
    // From the rows: a final ".lvx" is replaced whatever its case ("MINE.LVX" gives
    // "MINE.unsaved.lvx"), any other name has ".unsaved.lvx" added, only the last part of the path
    // is looked at ("dir.lvx/plain"), a name that is only ".lvx" is not cut, and an existing
    // recovery name gets a second ".unsaved".
    for (const auto& r : rows) EXPECT_EQ(editor::recovery_name(r.level), r.copy) << r.level;
}

TEST(Recovery, WritesAWholeLevelFileAtomicallyAndNeverTheLevel) {
    test_files::TempFolder folder("recovery_test");
    const std::string level_path = folder.file("mine.lvx");
    level::Image on_disk = level::new_image();
    on_disk[0] = 175;
    ASSERT_TRUE(level::write_file(level_path.c_str(), on_disk).ok);
    const test_files::Bytes level_bytes = test_files::read_bytes(level_path);

    level::Image edited = on_disk;
    edited[1] = 176;
    // The copy goes beside the level under recovery_name, and the level's own bytes stay as they
    // were.
    ASSERT_TRUE(editor::write_recovery(level_path, edited).ok);
    EXPECT_EQ(test_files::read_bytes(folder.file("mine.unsaved.lvx")), test_files::encoded(edited));
    EXPECT_EQ(test_files::read_bytes(level_path), level_bytes);
    EXPECT_TRUE(editor::newer_recovery(level_path));

    // A second copy replaces the first whole; a failed one leaves it as it was and no stray file.
    edited[2] = 177;
    ASSERT_TRUE(editor::write_recovery(level_path, edited).ok);
    EXPECT_EQ(test_files::read_bytes(folder.file("mine.unsaved.lvx")), test_files::encoded(edited));
    // A folder the user may not write: the copy fails with its name and reason, the old one stays.
    // Root may write anywhere, so the write runs in a child process as an ordinary user.
    ASSERT_EQ(chmod(folder.path().c_str(), 0555), 0);
    level::Image other = edited;
    other[3] = 178;
    // The block runs in a child process; it exits 3 if it cannot drop root, 2 if the write wrongly
    // succeeds, and 0 only when it fails with the message matched below.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(3);
            const level::Status failed = editor::write_recovery(level_path, other);
            std::fprintf(stderr, "%s\n", failed.text.c_str());
            std::_Exit(failed.ok ? 2 : 0);
        },
        testing::ExitedWithCode(0), "mine\\.unsaved\\.lvx: cannot save: Permission denied");
    // The folder gets its write permission back, since the rest of the test writes there again.
    ASSERT_EQ(chmod(folder.path().c_str(), 0700), 0);
    EXPECT_EQ(test_files::read_bytes(folder.file("mine.unsaved.lvx")), test_files::encoded(edited));
    long files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path())) ++files;
    // Only the level and the one recovery copy: the failed write left no temporary.
    EXPECT_EQ(files, 2);

    // Saved after the copy was made: the copy is no longer newer.
    sleep(1);  // a whole second, for file systems that keep seconds only
    // Rewriting the level after the pause makes its time later than the copy's.
    ASSERT_TRUE(level::write_file(level_path.c_str(), on_disk).ok);
    EXPECT_FALSE(editor::newer_recovery(level_path));
    // A level with no copy beside it never has a newer recovery.
    EXPECT_FALSE(editor::newer_recovery(folder.file("other.lvx")));
}

// SetUp points TMPDIR at the test's own folder and TearDown puts back what was there, so the
// copies test_play makes land where copies_left can count them.
class TestPlay : public ::testing::Test {
protected:
    // A stand-in for the game: copies the level it is given into the test's folder, notes its path
    // and modes there, prints the given lines on its two streams and ends with `status`.
    std::string stand_in(const std::string& out_line, const std::string& err_line, int status) {
        const std::string path = folder.file("fake-game");
        test_files::write_text(path, "#!/bin/sh\n"
                                     "[ \"$1\" = --level ] || exit 9\n"
                                     "cp \"$2\" '" + folder.file("given.lvx") + "'\n"
                                     "echo \"$2\" > '" + folder.file("given.path") + "'\n"
                                     "stat -c %a \"$(dirname \"$2\")\" \"$2\" > '" + folder.file("given.mode") + "'\n"
                                     "printf '%s' '" + out_line + "'\n"
                                     "printf '%s\\n' \"" + err_line + "\" >&2\n"
                                     "exit " + std::to_string(status) + "\n");
        // Made executable, or test_play could not start it.
        chmod(path.c_str(), 0755);
        return path;
    }
    void SetUp() override {
        const char* was = std::getenv("TMPDIR");
        // Whether TMPDIR was set at all is kept apart from its value, so TearDown can unset it
        // rather than set it empty.
        had_tmpdir = was != nullptr;
        if (was) saved_tmpdir = was;
        setenv("TMPDIR", folder.path().c_str(), 1);  // the copies are made here, where the test can see them
    }
    void TearDown() override {
        if (had_tmpdir)
            setenv("TMPDIR", saved_tmpdir.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    // What test-play left in the temporary folder.
    int copies_left() const {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(folder.path()))
            n += e.path().filename().string().rfind("dorpel-play-", 0) == 0;
        return n;
    }
    test_files::TempFolder folder{"test_play_test"};
    bool had_tmpdir = false;
    std::string saved_tmpdir;
};

TEST_F(TestPlay, RunsTheGameOnAPrivateCopyOfTheLevelAndKeepsItsSummaryLine) {
    level::Image image = level::new_image();
    image[level::cell_word(1, 2)] = 41;
    const std::string game = stand_in("some noise\nticks 40 score 100 lives 3 level 1\n", "a warning", 0);
    const editor::PlayResult r = editor::test_play(game, image, "mine.lvx");
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.status, 0);
    // Only the summary line is kept: the noise before it and the warning on standard error are
    // not.
    EXPECT_EQ(r.line, "ticks 40 score 100 lives 3 level 1");
    EXPECT_TRUE(r.summary);
    EXPECT_EQ(editor::play_message(r), r.line);
    EXPECT_EQ(test_files::read_bytes(folder.file("given.lvx")), test_files::encoded(image));
    // The stat output is the folder's mode then the file's: 700 and 600, so only the user can
    // reach the copy.
    EXPECT_EQ(test_files::read_text(folder.file("given.mode")), "700\n600\n");
    // The copy was private to the user and is gone once the game ended.
    std::string given = test_files::read_text(folder.file("given.path"));
    // Drops the newline that echo wrote after the path.
    given.pop_back();
    EXPECT_FALSE(std::filesystem::exists(given));
    // The copy sat in a folder made directly inside TMPDIR, that is, the test's folder.
    EXPECT_EQ(std::filesystem::path(given).parent_path().parent_path(), folder.path());
    EXPECT_EQ(copies_left(), 0);
}

TEST_F(TestPlay, WithoutASummaryTheLastErrorLineNamesTheLevelNotTheCopy) {
    const std::string game = stand_in("", "brastok: $2: no start marker", 1);
    const editor::PlayResult r = editor::test_play(game, level::new_image(), "mine.lvx");
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.status, 1);
    // The "$2" the game printed, the copy's path, is replaced by the level's own name.
    EXPECT_EQ(r.line, "brastok: mine.lvx: no start marker");
    EXPECT_FALSE(r.summary);

    const std::string silent = stand_in("", "", 3);
    const editor::PlayResult quiet = editor::test_play(silent, level::new_image(), "mine.lvx");
    // With no output at all, the message falls back to the exit status.
    EXPECT_EQ(editor::play_message(quiet), "test-play ended with status 3");
}

TEST_F(TestPlay, AMissingGameIsSaidAndNothingIsLeftBehind) {
    const editor::PlayResult by_path = editor::test_play(folder.file("no-such-game"), level::new_image(), "m.lvx");
    EXPECT_FALSE(by_path.started);
    EXPECT_EQ(editor::play_message(by_path), "cannot test-play: no brastok found");
    const char* path = std::getenv("PATH");
    const std::string saved = path ? path : "";
    // With PATH holding only the test's folder, a bare name is looked up there alone; PATH is put
    // back right after.
    setenv("PATH", folder.path().c_str(), 1);
    const editor::PlayResult by_name = editor::test_play("brastok-not-there", level::new_image(), "m.lvx");
    setenv("PATH", saved.c_str(), 1);
    EXPECT_FALSE(by_name.started);
    EXPECT_EQ(editor::play_message(by_name), "cannot test-play: no brastok found");
    // Neither failed start left a copy behind.
    EXPECT_EQ(copies_left(), 0);
}

}  // namespace editor_test
