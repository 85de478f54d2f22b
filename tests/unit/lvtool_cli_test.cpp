// lvtool_cli_test.cpp -- the level tool's command line: refusals that keep files intact and name the fault
#include "level/level_file.h"
#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using test_files::read_text;

class LvtoolCli : public ::testing::Test {
protected:
    void SetUp() override {
        level::Image image = level::new_image();
        image[level::cell_word(2, 3)] = 175;
        ASSERT_TRUE(level::write_file((dir / "L.lvx").c_str(), image).ok);
        level_bytes = read_text(dir / "L.lvx");
    }

    // Runs lvtool in the folder, after the shell commands `before` (a `ulimit`, a trap); its exit status.
    int run(const std::string& args, const std::string& before = "") {
        const std::string cmd = "cd '" + dir.string() + "' && " + before + " exec '" LVTOOL "' " + args + " >out 2>err";
        const int status = std::system(("bash -c \"" + cmd + "\"").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::string err() { return read_text(dir / "err"); }

    test_files::TempFolder folder{"lvtool_cli"};
    fs::path dir = folder.path();
    std::string level_bytes;
};

TEST_F(LvtoolCli, DumpNeverWritesOverItsInput) {
    for (const std::string& out : {std::string("L.lvx"), std::string("./L.lvx"), "../" + dir.filename().string() + "/L.lvx"}) {
        EXPECT_EQ(run("dump L.lvx " + out), 2) << out;
        EXPECT_NE(err().find("is the level being dumped"), std::string::npos) << out << ": " << err();
        EXPECT_EQ(read_text(dir / "L.lvx"), level_bytes) << out;
    }
    fs::create_symlink("L.lvx", dir / "link.lvx");
    EXPECT_EQ(run("dump L.lvx link.lvx"), 2);
    EXPECT_EQ(read_text(dir / "L.lvx"), level_bytes);
}

TEST_F(LvtoolCli, ADumpThatCannotBeWrittenWholeKeepsTheOldSource) {
    // A source that a dump under no limit wrote, then a dump of a changed level that a 2 KB file
    // size limit cuts off half way, as a full disk would; SIGXFSZ ignored, so the write fails.
    ASSERT_EQ(run("dump L.lvx L.txt"), 0) << err();
    const std::string old_source = read_text(dir / "L.txt");
    ASSERT_GT(old_source.size(), 2048u);
    level::Image image = level::new_image();
    image[level::cell_word(5, 5)] = 41;
    ASSERT_TRUE(level::write_file((dir / "M.lvx").c_str(), image).ok);
    const std::string limited = "ulimit -f 2; trap '' XFSZ;";
    for (const std::string& args : {std::string("dump M.lvx L.txt"), std::string("dump M.lvx L.txt --like L.txt")}) {
        EXPECT_EQ(run(args, limited), 1) << args;
        EXPECT_EQ(err().rfind("lvtool: L.txt: cannot save: File too large", 0), 0u) << args << ": " << err();
        EXPECT_EQ(read_text(dir / "L.txt"), old_source) << args;
    }
    // Where there was no source, a failed dump leaves no file at all, not even its temporary.
    EXPECT_EQ(run("dump M.lvx new.txt", limited), 1);
    EXPECT_FALSE(fs::exists(dir / "new.txt"));
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"L.lvx", "L.txt", "M.lvx", "err", "out"}));
}

TEST_F(LvtoolCli, FaultsOfTheCommandLineAreNamed) {
    fs::create_directory(dir / "folder");
    const struct {
        const char* args;
        int status;
        const char* message;
    } cases[] = {
        {"build folder x.lvx", 1, "lvtool: folder: not a plain file"},
        {"build nothing.txt x.lvx", 1, "lvtool: nothing.txt: cannot open: No such file or directory"},
        {"dump L.lvx out.txt --like folder", 1, "lvtool: folder: not a plain file"},
        {"check L.lvx --data", 2, "lvtool: --data needs a value"},
        {"check L.lvx --route", 2, "lvtool: --route needs a value"},
        {"dump L.lvx --like", 2, "lvtool: --like needs a value"},
        {"check L.lvx --no-such", 2, "lvtool: unknown option '--no-such'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.args), c.status) << c.args;
        EXPECT_EQ(err().rfind(c.message, 0), 0u) << c.args << ": " << err();
    }
    EXPECT_FALSE(fs::exists(dir / "x.lvx"));
}

}  // namespace
