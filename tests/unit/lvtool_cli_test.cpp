// lvtool_cli_test.cpp -- the level tool's command line: refusals that keep files intact and name the fault
#include "level/level_file.h"
#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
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
        {"check L.lvx --no-such", 2, "lvtool: unknown option --no-such (try --help)"},
        {"gif L.lvx r.route x.gif --number 4", 2, "lvtool: --number takes a whole number from 1 to 3, not '4'"},
        {"gif L.lvx r.route x.gif --number", 2, "lvtool: --number needs a value"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.args), c.status) << c.args;
        EXPECT_EQ(err().rfind(c.message, 0), 0u) << c.args << ": " << err();
    }
    EXPECT_FALSE(fs::exists(dir / "x.lvx"));
}

// Writing an output over one of the command's inputs would destroy what it reads: refused before
// anything is read or written, whatever path names the input.
TEST_F(LvtoolCli, AnOutputThatIsAnInputIsRefusedAndEveryFileKept) {
    ASSERT_EQ(run("dump L.lvx src.txt"), 0) << err();
    test_files::write_text(dir / "R.route", "right 5\n");
    test_files::write_text(dir / "brastok.dat", "the data file beside the level");
    fs::create_symlink("L.lvx", dir / "link.png");
    std::vector<std::pair<std::string, std::string>> files;
    for (const char* f : {"L.lvx", "src.txt", "R.route", "brastok.dat"}) files.push_back({f, read_text(dir / f)});
    const struct {
        const char* args;
        const char* input;
    } cases[] = {
        {"build src.txt src.txt", "src.txt"},
        {"build src.txt ./src.txt", "src.txt"},
        {"render L.lvx L.lvx", "L.lvx"},
        {"render L.lvx link.png", "L.lvx"},
        {"render L.lvx brastok.dat", "brastok.dat"},
        {"route L.lvx L.lvx", "L.lvx"},
        {"route L.lvx ../" "X" "/L.lvx", "L.lvx"},
        {"gif L.lvx R.route L.lvx", "L.lvx"},
        {"gif L.lvx R.route R.route", "R.route"},
        {"gif L.lvx R.route brastok.dat", "brastok.dat"},
    };
    for (const auto& c : cases) {
        std::string args = c.args;
        if (const auto x = args.find("/X/"); x != std::string::npos) args.replace(x, 3, "/" + dir.filename().string() + "/");
        EXPECT_EQ(run(args), 1) << args;
        EXPECT_NE(err().find(std::string("is ") + c.input + ", an input of this command"), std::string::npos)
            << args << ": " << err();
        for (const auto& [name, bytes] : files) EXPECT_EQ(read_text(dir / name), bytes) << args << ": " << name;
    }
}

// Past the file-size limit (as on a full disk) every output fails with its reason, the program is not
// killed, and an output that was there before is left whole.
TEST_F(LvtoolCli, AnOutputThatCannotBeWrittenWholeKeepsTheOldOneAndSaysWhy) {
    test_files::write_text(dir / "R.route", "right 40\njump 10\n");
    ASSERT_EQ(run("dump L.lvx src.txt"), 0) << err();
    const std::string data = std::string(" --data '") + BRASTOK_DAT + "'";
    const struct {
        const char* args;
        const char* output;
    } cases[] = {
        {"render L.lvx out.png", "out.png"},
        {"gif L.lvx R.route out.gif", "out.gif"},
        {"build src.txt out.lvx", "out.lvx"},
    };
    for (const auto& c : cases) {
        const std::string args = std::string(c.args) + (std::string(c.args).rfind("build", 0) == 0 ? "" : data);
        const std::string old_bytes = std::string(200, 'o');
        test_files::write_text(dir / c.output, old_bytes);
        EXPECT_EQ(run(args, "ulimit -f 1;"), 1) << args << ": " << err();  // 1 KB: the message still fits
        EXPECT_NE(err().find("File too large"), std::string::npos) << args << ": " << err();
        EXPECT_EQ(read_text(dir / c.output), old_bytes) << args;
        std::vector<std::string> hidden;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string()[0] == '.') hidden.push_back(e.path().filename().string());
        EXPECT_TRUE(hidden.empty()) << args << ": a temporary was left";
    }
}

// Without --data, brastok.dat is looked for beside the level, in the current folder and in the
// installed data; when it is in none, the folders tried are named and --data is suggested.
TEST_F(LvtoolCli, TheDataFileIsFoundAsTheProgramsFindItOrTheFoldersTriedAreNamed) {
    fs::create_directory(dir / "sub");
    fs::copy_file(dir / "L.lvx", dir / "sub" / "M.lvx");
    EXPECT_EQ(run("check sub/M.lvx --no-search"), 1);
    const std::string e = err();
    EXPECT_EQ(e.rfind("lvtool: cannot find brastok.dat in sub/, ./ or /", 0), 0u) << e;
    EXPECT_NE(e.find("; name it with --data FILE\n"), std::string::npos) << e;
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;

    // Drawing the level needs the data file and nothing else of it.
    fs::copy_file(BRASTOK_DAT, dir / "brastok.dat");
    EXPECT_EQ(run("render sub/M.lvx M.png"), 0) << err();
    fs::rename(dir / "brastok.dat", dir / "sub" / "brastok.dat");
    EXPECT_EQ(run("render sub/M.lvx M.png"), 0) << err();
    EXPECT_EQ(run("render L.lvx L.png"), 1);
    EXPECT_EQ(err().rfind("lvtool: cannot find brastok.dat in ./ or /", 0), 0u) << err();
    EXPECT_EQ(run("render L.lvx L.png --data sub/brastok.dat"), 0) << err();
}

}  // namespace
