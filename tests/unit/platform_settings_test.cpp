// platform_settings_test.cpp -- our own reader of the settings file: its lines, its checks, its warnings
#include "platform/settings.h"
#include "platform/settings_file.h"
#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using platform::Setting;

// Every parse here names its file "s.cfg", which is the prefix the warnings carry.
std::vector<Setting> parse(const std::string& text, std::vector<std::string>& warnings) {
    return platform::parse_settings(text, "s.cfg", warnings);
}

TEST(ParseSettings, SectionsKeysValuesAndLines) {
    std::vector<std::string> warnings;
    const auto s = parse("# top\n\nglobal = 1\n[Display]\n  Scale =  3   # 1 to 16, or auto\nfullscreen=no\r\n"
                         "[keys]\nleft = a # the left\n",
                         warnings);
    EXPECT_TRUE(warnings.empty());
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].section, "");
    EXPECT_EQ(s[0].key, "global");
    EXPECT_EQ(s[0].line, 3);
    EXPECT_EQ(s[1].section, "display");
    EXPECT_EQ(s[1].key, "scale");
    EXPECT_EQ(s[1].value, "3");
    EXPECT_EQ(s[1].line, 5);
    EXPECT_EQ(s[2].value, "no");
    EXPECT_EQ(s[3].section, "keys");
    EXPECT_EQ(s[3].value, "a");
    // find_setting returns a pointer into the vector, or nullptr when the key exists only in
    // another section.
    EXPECT_EQ(platform::find_setting(s, "display", "fullscreen"), &s[2]);
    EXPECT_EQ(platform::find_setting(s, "display", "left"), nullptr);
}

TEST(ParseSettings, TheLastOfARepeatedKeyCounts) {
    std::vector<std::string> warnings;
    const auto s = parse("[display]\nscale = 2\nscale = 5\n", warnings);
    ASSERT_NE(platform::find_setting(s, "display", "scale"), nullptr);
    EXPECT_EQ(platform::find_setting(s, "display", "scale")->value, "5");
}

TEST(ParseSettings, EachBadLineIsOneWarningWithItsLineAndTheRestCounts) {
    std::vector<std::string> warnings;
    const auto s = parse("[display\njust words\n= 4\n[display]\nscale = 2\n[]\n", warnings);
    ASSERT_EQ(warnings.size(), 4u);
    // rfind at position 0 checks that the warning starts with the file and line.
    EXPECT_EQ(warnings[0].rfind("s.cfg:1: ", 0), 0u) << warnings[0];
    EXPECT_EQ(warnings[1].rfind("s.cfg:2: ", 0), 0u) << warnings[1];
    EXPECT_EQ(warnings[2].rfind("s.cfg:3: ", 0), 0u) << warnings[2];
    EXPECT_EQ(warnings[3].rfind("s.cfg:6: ", 0), 0u) << warnings[3];
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].value, "2");
    EXPECT_EQ(s[0].line, 5);
}

TEST(ParseSettings, AnEchoedLineIsShortAndHarmless) {
    std::vector<std::string> warnings;
    // A line with no = that opens with an escape byte and runs past 5000 characters. The warning
    // must show the escape as the text \x1b and stay under 200 characters.
    parse("\x1b]0;title\a " + std::string(5000, 'z') + "\n", warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].find('\x1b'), std::string::npos);
    EXPECT_NE(warnings[0].find("\\x1b"), std::string::npos);
    EXPECT_LT(warnings[0].size(), 200u);
}

TEST(WarnUnknown, OnceForEachUnknownKeyAtItsFirstLine) {
    std::vector<std::string> warnings;
    const auto s = parse("scale = 5\n[display]\nscale = 2\nzoom = 3\nzoom = 4\n[sound]\nvolume = 9\n", warnings);
    platform::warn_unknown(s, {{"display", {"scale", "fullscreen"}}}, "s.cfg", warnings);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("s.cfg:1: unknown setting \"scale\" before any section"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("s.cfg:4: unknown setting \"zoom\" in [display]"), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[2].find("s.cfg:7: unknown setting \"volume\" in [sound]"), std::string::npos) << warnings[2];
}

// The file's own checks: what is not a small plain text file is not parsed at all.
class LoadSettings : public testing::Test {
protected:
    std::vector<Setting> load(const std::string& bytes) {
        test_files::write_text(path, bytes);
        return platform::load_settings(path, warnings);
    }
    // dir is declared before path, so it is already built when path is made from it.
    test_files::TempFolder dir{"settings_load_test"};
    std::string path = dir.file("settings.cfg");
    std::vector<std::string> warnings;
};

TEST_F(LoadSettings, MissingFileIsNoSettingsAndNoWarning) {
    // path has not been written yet, so the file is missing; an empty path is treated the same
    // way.
    EXPECT_TRUE(platform::load_settings(path, warnings).empty());
    EXPECT_TRUE(platform::load_settings("", warnings).empty());
    EXPECT_TRUE(warnings.empty());
}

TEST_F(LoadSettings, BytesThatAreNotTextAreRefusedWithTheirLine) {
    for (const std::string& bytes : {std::string("\xfd\x80\x80\x80\x80\x80"), std::string("# \xfd\x80\x80\x80\x80\x80\n"),
                                     std::string("[display]\nscale = 2\x00\n", 21),
                                     std::string("[display]\nscale = 2\n\x1b" "c\n")}) {
        warnings.clear();
        EXPECT_TRUE(load(bytes).empty());
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("not text"), std::string::npos) << warnings[0];
        EXPECT_EQ(warnings[0].find('\x1b'), std::string::npos);
    }
    EXPECT_NE(warnings[0].find("settings.cfg:3: "), std::string::npos) << warnings[0];
}

TEST_F(LoadSettings, ALargeFileIsRefusedUnread) {
    std::string big = "[display]\nscale = 2\n";
    big.resize(platform::settings_max_bytes + 1, '#');
    EXPECT_TRUE(load(big).empty());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("larger than 64 KiB"), std::string::npos) << warnings[0];
    big.resize(platform::settings_max_bytes);
    warnings.clear();
    EXPECT_EQ(load(big).size(), 1u);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(LoadSettings, AFolderOrAPipeIsRefusedWithoutWaiting) {
    const std::string folder = dir.file("folder.cfg");
    // Tests a directory and a FIFO. Opening a FIFO for reading waits for a writer, so the 5 second
    // bound catches a loader that opens it before checking the file type.
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    EXPECT_TRUE(platform::load_settings(folder, warnings).empty());
    const std::string fifo = dir.file("fifo.cfg");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(platform::load_settings(fifo, warnings).empty());  // a wait here would hang the test
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    ASSERT_EQ(warnings.size(), 2u);
    for (const std::string& w : warnings) EXPECT_NE(w.find("not a plain file"), std::string::npos) << w;
}

TEST_F(LoadSettings, TheReadmesExampleWithInlineCommentsIsRead) {
    test_files::write_text(path, "[display]\nscale = 3          # 1 to 16, or auto\nfullscreen = no    # yes or no\n");
    // Reads the sample through to the display settings: scale 3 and, from fullscreen = no, window
    // mode.
    const platform::Display d = platform::read_settings(path, warnings);
    EXPECT_TRUE(warnings.empty()) << warnings[0];
    EXPECT_EQ(d.scale, 3);
    EXPECT_EQ(d.mode, platform::Display::Mode::window);
}

}  // namespace
