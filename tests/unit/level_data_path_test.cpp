// level_data_path_test.cpp -- the programs' files: the current folder first, then the installed copy, by what is there
#include "level/data_path.h"
#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A scratch folder per test, as the current folder, with an "installed" folder beside it.
class DataPath : public ::testing::Test {
protected:
    test_files::TempFolder folder{"data_path"};
    fs::path root = folder.path(), here = root / "here", installed = root / "share" / "brastok";
    fs::path was;

    void SetUp() override {
        fs::create_directories(here);
        fs::create_directories(installed);
        was = fs::current_path();
        fs::current_path(here);
    }
    void TearDown() override { fs::current_path(was); }
    static void write(const fs::path& p) { test_files::write_text(p, "x"); }
};

TEST_F(DataPath, TheCurrentFolderFirstThenTheInstalledCopy) {
    const std::string inst = installed.string(), in_share = (installed / "level1.lvx").string();
    EXPECT_EQ(level::find_data("level1.lvx", inst), "");  // nowhere

    write(installed / "level1.lvx");
    EXPECT_EQ(level::find_data("level1.lvx", inst), in_share);

    write(here / "level1.lvx");
    EXPECT_EQ(level::find_data("level1.lvx", inst), "level1.lvx");

    // A file the user may not write is found all the same.
    fs::permissions(here / "level1.lvx", fs::perms::owner_read, fs::perm_options::replace);
    EXPECT_EQ(level::find_data("level1.lvx", inst), "level1.lvx");

    // No installed folder: the current folder only.
    EXPECT_EQ(level::find_data("level1.lvx", ""), "level1.lvx");
    EXPECT_EQ(level::find_data("level2.lvx", ""), "");
}

TEST_F(DataPath, AFolderOrALinkToNothingIsNotThereAnythingElseIs) {
    const std::string inst = installed.string();
    fs::create_directory(here / "brastok.dat");
    EXPECT_EQ(level::find_data("brastok.dat", inst), "");
    write(installed / "brastok.dat");
    EXPECT_EQ(level::find_data("brastok.dat", inst), (installed / "brastok.dat").string());

    // A link to a file is that file; a link to nothing is nothing.
    write(root / "real.lvx");
    fs::create_symlink(root / "real.lvx", here / "linked.lvx");
    EXPECT_EQ(level::find_data("linked.lvx", inst), "linked.lvx");
    fs::create_symlink(root / "gone.lvx", here / "dangling.lvx");
    EXPECT_EQ(level::find_data("dangling.lvx", inst), "");

    // A pipe is there: the reader refuses it with its own message rather than the installed copy
    // standing in for it unseen.
    ASSERT_EQ(mkfifo((here / "level3.lvx").c_str(), 0666), 0);
    write(installed / "level3.lvx");
    EXPECT_EQ(level::find_data("level3.lvx", inst), "level3.lvx");
}

TEST_F(DataPath, APathWithAFolderMeansThatFileOnly) {
    const std::string inst = installed.string();
    fs::create_directories(installed / "sub");
    write(installed / "sub" / "mine.lvx");
    EXPECT_EQ(level::find_data("sub/mine.lvx", inst), "");
    fs::create_directories(here / "sub");
    write(here / "sub" / "mine.lvx");
    EXPECT_EQ(level::find_data("sub/mine.lvx", inst), "sub/mine.lvx");
}

TEST(InstalledDataDir, FollowsTheLayoutTheProgramWasInstalledWith) {
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(fs::path(level::installed_data_dir()), exe.parent_path().parent_path() / "share" / "brastok");
    // make install: bin/ and share/brastok/; the Debian package: games/ and share/games/brastok/.
    EXPECT_EQ(level::installed_data_dir_for("/home/me/.local/bin"), "/home/me/.local/share/brastok");
    EXPECT_EQ(level::installed_data_dir_for("/usr/games"), "/usr/share/games/brastok");
    EXPECT_EQ(level::installed_data_dir_for("/opt/games/bin"), "/opt/games/share/brastok");
    EXPECT_EQ(level::installed_data_dir_for("/tmp/unpacked/usr/games"), "/tmp/unpacked/usr/share/games/brastok");
}

// A tool's brastok.dat: beside the level, then the current folder, then the installed one; the
// folders tried, each once, for the message when it is in none.
TEST_F(DataPath, AToolLooksBesideTheLevelThenHereThenTheInstalledCopy) {
    const std::string inst = installed.string();
    fs::create_directories(here / "levels");
    std::vector<std::string> looked;
    EXPECT_EQ(level::find_datafile_for_level("levels/a.lvx", inst, looked), "");
    EXPECT_EQ(looked, (std::vector<std::string>{"levels", ".", inst}));

    write(installed / "brastok.dat");
    EXPECT_EQ(level::find_datafile_for_level("levels/a.lvx", inst, looked), (installed / "brastok.dat").string());
    write(here / "brastok.dat");
    EXPECT_EQ(level::find_datafile_for_level("levels/a.lvx", inst, looked), "brastok.dat");
    write(here / "levels" / "brastok.dat");
    EXPECT_EQ(level::find_datafile_for_level("levels/a.lvx", inst, looked), "levels/brastok.dat");

    // A level in the current folder: that folder is tried once; no installed folder, not tried.
    fs::remove(here / "brastok.dat");
    EXPECT_EQ(level::find_datafile_for_level("a.lvx", "", looked), "");
    EXPECT_EQ(looked, (std::vector<std::string>{"."}));
}

}  // namespace
