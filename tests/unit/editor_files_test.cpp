// editor_files_test.cpp -- opening, saving and reloading levels, and what the editor does when they fail
#include "tests/support/editor_fixture.h"
#include "tests/support/level_bytes.h"

#include "editor/level_io.h"
#include "editor/objects.h"
#include "editor/startup.h"
#include "level/datafile_check.h"
#include "editor/state.h"

#include <csignal>
#include <filesystem>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace editor_test {

namespace {

using test_files::Bytes;
using test_files::encoded;
using test_files::read_bytes;
using test_files::write_bytes;

// A level with something in every part of the file, slot 0 included.
level::Image sample() {
    level::Image image = level::new_image();
    image[level::cell_word(0, 0)] = 175;
    image[level::cell_word(3, 97)] = 41;
    image[level::cell_word(3, 98)] = 41;
    image[level::cell_word(99, 99)] = 139;
    image[level::ncount_word] = 300;
    level::set_slot(image, 0, {2, 1, 2, 3, 2});
    level::set_slot(image, 7, {13, 50, 60, -1, -1});
    level::set_slot(image, 300, {0, 99, 98, 97, 98});
    return image;
}

int band_pixels(int colour) {
    int n = 0;
    for (int y = 104; y < 120; ++y)
        for (int x = 400; x < 640; ++x) n += pixel(x, y) == colour;
    return n;
}

// Makes every write past `bytes` fail, as on a full disk, until it goes out of scope.
struct FileSizeLimit {
    rlimit old{};
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit lim = old;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old); }
};

long files_in(const std::string& folder) {
    return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator{});
}

// Saves in a child process that is killed half way through writing, as a kill or a crash would
// end the editor: its file size limit stops it with a signal after 1000 bytes.
void killed_save(const std::string& name) {
    const pid_t child = fork();
    if (child == 0) {
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        const rlimit small{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &small);
        std::signal(SIGXFSZ, SIG_DFL);
        editor::svelevl(name.c_str());
        std::_Exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not killed";
}

}  // namespace

using FileTest = EditorTest;

TEST_F(FileTest, AnExistingLevelLoadsWholeAndSavesToTheSameBytes) {
    const auto original = encoded(sample());
    write_bytes(name, original);
    ASSERT_TRUE(editor::open_level(name.c_str()).ok);
    EXPECT_EQ(editor::model.map[3 * 100 + 97], 41);  // both markers kept
    EXPECT_EQ(editor::model.map[3 * 100 + 98], 41);
    EXPECT_EQ(editor::model.ncount, 300);
    EXPECT_EQ(editor::model.nasty[0].type, 2);
    EXPECT_EQ(editor::model.nasty[300].x2, 97);
    std::remove(name.c_str());
    click(410, 50);
    EXPECT_EQ(read_bytes(name), original);
}

TEST_F(FileTest, ANewLevelSavedWithoutEditsIsEmptyCellsCountZeroEmptySlots) {
    EXPECT_EQ(editor::model.ncount, 0);
    click(410, 50);
    Bytes expected(level::file_bytes, 0xff);
    for (int i = 40000; i < 40004; ++i) expected[i] = 0;
    EXPECT_EQ(read_bytes(name), expected);
}

TEST_F(FileTest, ADamagedFileIsRefusedAtStartUpAndLeftAsItWas) {
    struct Case {
        const char* what;
        Bytes bytes;
        const char* fault;  // a word the message must hold
    };
    auto with = [](int word, int32_t value) {
        level::Image image = sample();
        image[word] = value;
        return encoded(image);
    };
    auto sized = [](std::size_t n) {
        auto b = encoded(sample());
        b.resize(n, 0);
        return b;
    };
    const Case cases[] = {
        {"empty", {}, "0 bytes"},
        {"short", sized(46020), "46020"},
        {"long", sized(46025), "longer"},
        {"count above 300", with(level::ncount_word, 301), "count"},
        {"negative count", with(level::ncount_word, -1), "count"},
        {"type 14", with(level::slot_word(5, 0), 14), "type"},
        {"a font in a cell", with(level::cell_word(4, 4), 39), "cell"},
        {"a code past the tiles", with(level::cell_word(4, 4), 511), "cell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_bytes(name, c.bytes);
        editor::model.map.fill(-1);
        editor::model.map[0] = 300;
        editor::model.ncount = 5;
        const level::Status status = editor::open_level(name.c_str());
        EXPECT_FALSE(status.ok);
        EXPECT_NE(std::string(status.text).find(name), std::string::npos) << status.text;
        EXPECT_NE(std::string(status.text).find(c.fault), std::string::npos) << status.text;
        EXPECT_EQ(read_bytes(name), c.bytes);
        EXPECT_EQ(editor::model.map[0], 300);  // nothing of it reached the model
        EXPECT_EQ(editor::model.ncount, 5);
    }
}

TEST_F(FileTest, OpeningAFolderIsRefusedAndAMissingFileIsANewLevel) {
    ASSERT_EQ(mkdir(file("folder.lvx").c_str(), 0755), 0);
    EXPECT_FALSE(editor::open_level(file("folder.lvx").c_str()).ok);
    editor::model.map[0] = 300;
    editor::model.ncount = 5;
    editor::session.lxoff = 40;
    EXPECT_TRUE(editor::open_level(file("missing.lvx").c_str()).ok);
    EXPECT_EQ(editor::model.map[0], -1);
    EXPECT_EQ(editor::model.ncount, 0);
    EXPECT_EQ(editor::session.lxoff, 0);
}

TEST_F(FileTest, AFailedSaveKeepsTheOldFileAndTheModelAndSaysSoUntilASaveWorks) {
    const auto original = encoded(sample());
    write_bytes(name, original);
    editor::image_to_model(shipped_level(1));  // a level without faults: a save that works says nothing
    pick_tile(222);
    click_cell(5, 90);
    testing::internal::CaptureStderr();
    {
        FileSizeLimit full(1000);
        click(410, 50);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot save"), std::string::npos) << err;
    EXPECT_EQ(read_bytes(name), original);
    EXPECT_EQ(editor::model.map[5 * 100 + 90], 222);
    EXPECT_GT(band_pixels(250), 0);
    EXPECT_EQ(editor::recording::changes_while_shown, 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);  // no temporary left

    click(410, 50);
    EXPECT_EQ(band_pixels(96), 240 * 16);
    level::Image saved;
    ASSERT_TRUE(level::read_file(name.c_str(), saved).ok);
    EXPECT_EQ(saved[level::cell_word(5, 90)], 222);
}

// The rename that replaces a level needs only its folder, so the file's own permission is asked first.
TEST_F(FileTest, AReadOnlyLevelIsRefusedWithAMessageAndLeftUntouched) {
    const auto original = encoded(sample());
    write_bytes(name, original);
    ASSERT_EQ(chmod(name.c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0777), 0);  // anyone may write the folder: only the file says no
    pick_tile(222);
    click_cell(5, 90);
    // Root may write any file, so the save runs in a child process as an ordinary user.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(3);
            click(410, 50);
            std::_Exit(band_pixels(250) > 0 && editor::model.map[5 * 100 + 90] == 222 ? 0 : 2);
        },
        testing::ExitedWithCode(0), "level\\.lvx: cannot save: Permission denied");
    EXPECT_EQ(read_bytes(name), original);
    EXPECT_EQ(files_in(dir), 1);
}

// A link is followed: the level it names is replaced and the link stays as it was.
TEST_F(FileTest, SavingThroughALinkReplacesTheLevelItNames) {
    struct Link {
        const char* from;
        const char* to;  // as written in the link: relative to the link's folder, or absolute ("/" + dir)
    };
    struct Case {
        const char* what;
        std::vector<Link> links;
        const char* level;  // the file the links end at, relative to dir
        bool exists;
    };
    const Case cases[] = {
        {"a link beside the level", {{"level.lvx", "real.lvx"}}, "real.lvx", true},
        {"a link into a folder", {{"level.lvx", "store/real.lvx"}}, "store/real.lvx", true},
        {"an absolute link", {{"level.lvx", "/store/real.lvx"}}, "store/real.lvx", true},
        {"a chain of links", {{"level.lvx", "store/mid.lvx"}, {"store/mid.lvx", "../real.lvx"}}, "real.lvx", true},
        {"a link to a level not saved yet", {{"level.lvx", "store/new.lvx"}}, "store/new.lvx", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(file("store"));
        const std::string real = file(c.level);
        if (c.exists) write_bytes(real, encoded(sample()));
        for (const Link& l : c.links)
            std::filesystem::create_symlink(l.to[0] == '/' ? dir + l.to : l.to, file(l.from));
        ASSERT_TRUE(editor::open_level(name.c_str()).ok);
        EXPECT_EQ(editor::model.ncount, c.exists ? 300 : 0);
        editor::model.map[5 * 100 + 90] = 222;
        click(410, 50);
        EXPECT_TRUE(std::filesystem::is_symlink(name));
        level::Image saved;
        ASSERT_TRUE(level::read_file(real.c_str(), saved).ok);
        EXPECT_EQ(saved[level::cell_word(5, 90)], 222);
        EXPECT_EQ(files_in(dir) + files_in(file("store")), static_cast<long>(c.links.size()) + 2);
    }
}

TEST_F(FileTest, ALoopOfLinksIsNotSavedThrough) {
    std::filesystem::create_symlink("other.lvx", name);
    std::filesystem::create_symlink("level.lvx", file("other.lvx"));
    testing::internal::CaptureStderr();
    click(410, 50);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot save"), std::string::npos);
    EXPECT_GT(band_pixels(250), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(name));
    EXPECT_EQ(files_in(dir), 2);
}

// What a killed save left is removed by the next save or the next start, instead of lying beside the
// level for ever: a temporary of ours that no running save holds.
TEST_F(FileTest, WhatAKilledSaveLeavesIsGoneAfterTheNextSaveOrStart) {
    const auto original = encoded(sample());
    for (const bool by_save : {true, false}) {
        SCOPED_TRACE(by_save ? "next save" : "next start");
        write_bytes(name, original);
        ASSERT_NO_FATAL_FAILURE(killed_save(name));
        EXPECT_EQ(read_bytes(name), original);
        ASSERT_EQ(files_in(dir), 2);  // the level and the killed save's temporary
        if (by_save)
            EXPECT_TRUE(editor::svelevl(name.c_str()).ok);
        else
            EXPECT_TRUE(editor::open_level(name.c_str()).ok);
        EXPECT_EQ(files_in(dir), 1);
    }
}

// A user's own files whose names look like a temporary's are neither removed nor in the way of a save,
// and neither is a folder planted under such a name.
TEST_F(FileTest, AUsersOwnTmpFilesAreLeftAloneAndBlockNoSave) {
    write_bytes(name, encoded(shipped_level(1)));  // a level without faults: a save says nothing
    for (const std::string& own : {name + ".tmp", file("level.tmp")}) test_files::write_text(own, "my notes");
    ASSERT_EQ(mkdir((name + ".tmp.d").c_str(), 0700), 0);
    ASSERT_TRUE(editor::open_level(name.c_str()).ok);
    editor::model.map[5 * 100 + 90] = 222;
    testing::internal::CaptureStderr();
    click(410, 50);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    level::Image saved;
    ASSERT_TRUE(level::read_file(name.c_str(), saved).ok);
    EXPECT_EQ(saved[level::cell_word(5, 90)], 222);
    for (const std::string& own : {name + ".tmp", file("level.tmp")}) EXPECT_EQ(test_files::read_text(own), "my notes");
    EXPECT_EQ(files_in(dir), 4);
}

// A name near the longest a file may have still saves: the temporary's name is made to fit.
TEST_F(FileTest, LevelNamesUpToTheLongestAFileMayHaveSave) {
    editor::image_to_model(shipped_level(2));  // no faults to report: nothing on standard error
    for (const std::size_t length : {250, 251, 252, 255}) {
        SCOPED_TRACE(length);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directory(dir);
        name = file((std::string(length - 4, 'n') + ".lvx").c_str());
        editor::model.map[5 * 100 + 90] = 222;
        testing::internal::CaptureStderr();
        click(410, 50);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        level::Image saved;
        ASSERT_TRUE(level::read_file(name.c_str(), saved).ok);
        EXPECT_EQ(saved[level::cell_word(5, 90)], 222);
        ASSERT_NO_FATAL_FAILURE(killed_save(name));
        ASSERT_TRUE(editor::open_level(name.c_str()).ok);  // and start-up finds its temporary
        EXPECT_EQ(files_in(dir), 1);
    }
}

TEST_F(FileTest, ASaveIntoAMissingFolderFailsWithAMessage) {
    name = file("gone/level.lvx");
    testing::internal::CaptureStderr();
    click(410, 50);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("gone/level.lvx"), std::string::npos);
    EXPECT_GT(band_pixels(250), 0);
}

// A level the checks find nothing in; one with faults gets the first in the band (next test).
TEST_F(FileTest, ASuccessfulSaveChangesNothingOnTheScreen) {
    editor::image_to_model(shipped_level(3));
    BITMAP* before = create_bitmap(640, 480);
    blit(screen, before, 0, 0, 0, 0, 640, 480);
    editor::recording::reset();
    click(410, 50);
    int differing = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) differing += getpixel(before, x, y) != pixel(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(editor::recording::count(editor::recording::Call::hide), 0);
    destroy_bitmap(before);
}

TEST_F(FileTest, AFailedReloadKeepsTheModelAndSaysWhy) {
    pick_tile(222);
    click_cell(5, 90);
    const struct {
        const char* what;
        Bytes bytes;  // empty: no file at all
    } cases[] = {{"missing", {}}, {"short", Bytes(100, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(name.c_str());
        if (!c.bytes.empty()) write_bytes(name, c.bytes);
        testing::internal::CaptureStderr();
        click(410, 70);
        EXPECT_NE(testing::internal::GetCapturedStderr().find(name), std::string::npos);
        EXPECT_EQ(editor::model.map[5 * 100 + 90], 222);
        EXPECT_GT(band_pixels(250), 0);
    }
    write_bytes(name, encoded(sample()));
    click(410, 70);
    EXPECT_EQ(editor::model.map[5 * 100 + 90], -1);
    EXPECT_EQ(editor::model.ncount, 300);
    EXPECT_EQ(band_pixels(96), 240 * 16);  // a good reload blanks the band
}

TEST(EditorDataCheck, RefusesAMissingShortOrWronglyKindedDataFile) {
    setup_library();
    DATAFILE* real = load_datafile(BRASTOK_DAT);
    ASSERT_NE(real, nullptr);
    EXPECT_TRUE(level::check_datafile(real).ok);
    EXPECT_FALSE(level::check_datafile(nullptr).ok);

    // The required objects only, ended as a data file ends.
    std::vector<DATAFILE> copy(real, real + level::obj::count + 1);
    copy[level::obj::count] = DATAFILE{nullptr, DAT_END, 0, nullptr};
    copy[300].type = DAT_END;
    EXPECT_NE(std::string(level::check_datafile(copy.data()).text).find("300 objects"), std::string::npos);
    copy[300] = real[300];
    copy[39] = real[42];  // a bitmap where the small font must be
    EXPECT_NE(std::string(level::check_datafile(copy.data()).text).find("object 39 is not a font"), std::string::npos);
    copy[39] = real[39];
    copy[200] = real[39];  // a font where a tile must be
    EXPECT_NE(std::string(level::check_datafile(copy.data()).text).find("object 200 is not a bitmap"), std::string::npos);
    unload_datafile(real);
}

}  // namespace editor_test
