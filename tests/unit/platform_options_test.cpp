// platform_options_test.cpp -- the command-line options, the settings file and the choice of scale
#include "platform/layout.h"
#include "platform/options.h"
#include "platform/settings.h"
#include "tests/support/allegro_env.h"
#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using platform::Display;
using platform::Program;

// Puts the program's own name in front as argv[0], so the cases list only real arguments, then
// passes the vector's storage as argv.
platform::Parsed parse(Program program, std::vector<const char*> args) {
    args.insert(args.begin(), program == Program::game ? "brastok" : "dorpel");
    return platform::parse_options(program, static_cast<int>(args.size()), args.data());
}

struct OptionCase {
    const char* what;
    Program program;
    std::vector<const char*> args;
    // -1 means the program carries on; the help and version cases expect 0, and the refused cases
    // expect 2.
    int status;             // -1: carry on
    std::vector<std::string> arguments;  // what is left for the program, when carrying on
    // 0 where no scale was given.
    int scale;
    Display::Mode mode;
    const char* message;    // a part of the message, for a status
};

class OptionTable : public testing::TestWithParam<OptionCase> {};

// A case that carries on must leave the expected arguments, scale and mode and an empty message.
// Any other status must give a message holding the case's fragment. For bad_option_status the
// message must also be one line with no byte below 0x20, so control bytes from the command line
// are escaped.
TEST_P(OptionTable, ReadsOptionsAndArgumentsInAnyOrder) {
    const OptionCase& c = GetParam();
    const platform::Parsed p = parse(c.program, c.args);
    EXPECT_EQ(p.status, c.status);
    if (c.status == -1) {
        EXPECT_EQ(p.options.arguments, c.arguments);
        EXPECT_EQ(p.options.display.scale, c.scale);
        EXPECT_EQ(p.options.display.mode, c.mode);
        EXPECT_TRUE(p.message.empty());
    } else {
        EXPECT_NE(p.message.find(c.message), std::string::npos) << p.message;
    }
    if (c.status == platform::bad_option_status) {
        EXPECT_EQ(p.message.find('\n'), std::string::npos) << "one line";
        // Casting to unsigned char makes bytes 0x80 and above compare as high values instead of
        // negative ones, so only real control bytes fail.
        for (char ch : p.message) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << "a control byte in " << p.message;
    }
}

// Short names that keep the table rows below on few lines.
const auto unset = Display::Mode::unset;
const auto window = Display::Mode::window;
const auto full = Display::Mode::fullscreen;

// In the editor, options and file names can come in any order. The last of --fullscreen and
// --window wins. "--" ends the options, so what follows, even "-x.lvx", is an argument, and a lone
// "-" is an argument too. The game takes no arguments at all. Control bytes come back escaped: ESC
// shows as "\x…" and BEL as "\x07". Scale must be a whole number from 1 to 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionTable,
    testing::Values(
        OptionCase{"none", Program::game, {}, -1, {}, 0, unset, ""},
        OptionCase{"scale", Program::game, {"--scale", "3"}, -1, {}, 3, unset, ""},
        OptionCase{"editor: options then the file", Program::editor, {"--scale", "2", "--fullscreen", "a.lvx"}, -1,
                   {"a.lvx"}, 2, full, ""},
        OptionCase{"editor: the file then options", Program::editor, {"a.lvx", "--scale", "2"}, -1, {"a.lvx"}, 2,
                   unset, ""},
        OptionCase{"editor: the file between options", Program::editor, {"--fullscreen", "a.lvx", "--scale", "5"}, -1,
                   {"a.lvx"}, 5, full, ""},
        OptionCase{"editor: two files are left to the editor", Program::editor, {"a.lvx", "b.lvx"}, -1,
                   {"a.lvx", "b.lvx"}, 0, unset, ""},
        OptionCase{"last mode wins", Program::editor, {"--fullscreen", "--window", "a.lvx"}, -1, {"a.lvx"}, 0, window,
                   ""},
        OptionCase{"double dash ends the options", Program::editor, {"--", "--scale"}, -1, {"--scale"}, 0, unset, ""},
        OptionCase{"after a double dash a single dash is a file", Program::editor, {"--scale", "2", "--", "-x.lvx"}, -1,
                   {"-x.lvx"}, 2, unset, ""},
        OptionCase{"a lone dash is an argument", Program::editor, {"-"}, -1, {"-"}, 0, unset, ""},
        OptionCase{"help", Program::game, {"--help"}, 0, {}, 0, unset, "--fullscreen"},
        OptionCase{"editor help names the file", Program::editor, {"a.lvx", "--help"}, 0, {}, 0, unset, "LEVEL.lvx"},
        OptionCase{"version", Program::game, {"--version"}, 0, {}, 0, unset, "brastok " BRASTOK_VERSION "\n"},
        OptionCase{"editor version", Program::editor, {"--version"}, 0, {}, 0, unset, "dorpel " BRASTOK_VERSION "\n"},
        OptionCase{"unknown", Program::game, {"--bogus"}, 2, {}, 0, unset, "brastok: unknown option --bogus (try --help)"},
        OptionCase{"unknown single dash", Program::game, {"-x"}, 2, {}, 0, unset, "brastok: unknown option -x "},
        OptionCase{"single dash h", Program::game, {"-h"}, 2, {}, 0, unset, "brastok: unknown option -h "},
        OptionCase{"single dash spelling", Program::game, {"-scale", "3"}, 2, {}, 0, unset,
                   "unknown option -scale: did you mean --scale? (try --help)"},
        OptionCase{"unknown after the file", Program::editor, {"a.lvx", "--frobnicate"}, 2, {}, 0, unset,
                   "dorpel: unknown option --frobnicate"},
        OptionCase{"unknown single dash to the editor", Program::editor, {"-x.lvx"}, 2, {}, 0, unset,
                   "dorpel: unknown option -x.lvx"},
        OptionCase{"game refuses an argument", Program::game, {"level2.lvx"}, 2, {}, 0, unset,
                   "brastok: unexpected argument level2.lvx"},
        OptionCase{"game refuses an argument among options", Program::game, {"--scale", "2", "extra"}, 2, {}, 0, unset,
                   "unexpected argument extra"},
        OptionCase{"control bytes of an argument are shown, not sent", Program::game, {"a\x1b[2Jb"}, 2, {}, 0, unset,
                   "unexpected argument a\\x"},
        OptionCase{"control bytes of an option are shown, not sent", Program::editor, {"--\x07", "a.lvx"}, 2, {}, 0,
                   unset, "unknown option --\\x07 (try --help)"},
        OptionCase{"game refuses what follows a double dash", Program::game, {"--", "--scale"}, 2, {}, 0, unset,
                   "unexpected argument --scale"},
        OptionCase{"scale without its value", Program::game, {"--scale"}, 2, {}, 0, unset, "--scale needs a value"},
        OptionCase{"scale zero", Program::game, {"--scale", "0"}, 2, {}, 0, unset, "whole number from 1 to 16"},
        OptionCase{"scale too big", Program::game, {"--scale", "17"}, 2, {}, 0, unset, "whole number"},
        OptionCase{"scale with junk", Program::game, {"--scale", "2x"}, 2, {}, 0, unset, "\"2x\""},
        OptionCase{"scale negative", Program::editor, {"--scale", "-2", "a.lvx"}, 2, {}, 0, unset, "\"-2\""}),
    [](const testing::TestParamInfo<OptionCase>& case_info) {
        // Turns each case's text into a test name by making every character that is not a letter
        // or digit an underscore, e.g. "scale zero" becomes "scale_zero". The cast to unsigned
        // char keeps std::isalnum away from negative char values.
        std::string name = case_info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// The game's play options: each takes its file; the editor knows none of them; a recording cannot
// also be a replay.
TEST(PlayOptions, TakeTheirFilesOnlyInTheGame) {
    // Play options take the next word as their file and leave no arguments behind; with no
    // options, level is empty and backdrop is 0.
    const platform::Parsed p = parse(Program::game, {"--level", "mine.lvx", "--record", "run.route", "--scale", "2"});
    EXPECT_EQ(p.status, -1);
    EXPECT_EQ(p.options.level, "mine.lvx");
    EXPECT_EQ(p.options.record, "run.route");
    EXPECT_TRUE(p.options.replay.empty());
    EXPECT_EQ(p.options.display.scale, 2);
    EXPECT_TRUE(p.options.arguments.empty());
    EXPECT_EQ(parse(Program::game, {"--replay", "run.route"}).options.replay, "run.route");
    EXPECT_TRUE(parse(Program::game, {}).options.level.empty());
    EXPECT_EQ(parse(Program::game, {}).options.backdrop, 0);
    EXPECT_EQ(parse(Program::game, {"--level", "mine.lvx", "--backdrop", "3"}).options.backdrop, 3);

    const struct {
        Program program;
        std::vector<const char*> args;
        const char* message;
    } refused[] = {
        {Program::game, {"--level"}, "--level needs a value"},
        {Program::game, {"--replay"}, "--replay needs a value"},
        {Program::game, {"--record", "a.route", "--replay", "b.route"}, "cannot be used together"},
        {Program::editor, {"--level", "a.lvx", "b.lvx"}, "dorpel: unknown option --level"},
        {Program::editor, {"--record", "a.route", "b.lvx"}, "unknown option --record"},
        {Program::game, {"--backdrop", "4"}, "--backdrop needs a level number from 1 to 3, not \"4\""},
        {Program::game, {"--backdrop", "0"}, "from 1 to 3"},
        {Program::game, {"--backdrop", "2x"}, "from 1 to 3"},
        {Program::game, {"--backdrop", ""}, "from 1 to 3"},
        {Program::game, {"--backdrop", "\x1b[2J"}, "not \"\\x1b[2J\""},
        {Program::game, {"--backdrop"}, "--backdrop needs a value"},
        {Program::editor, {"--backdrop", "2", "b.lvx"}, "unknown option --backdrop"},
    };
    // Each refused line must give bad_option_status with a one-line message that holds its
    // fragment. --backdrop takes 1 to 3, refuses empty and junk values, and escapes control bytes
    // in the value it quotes.
    for (const auto& r : refused) {
        const platform::Parsed q = parse(r.program, r.args);
        EXPECT_EQ(q.status, platform::bad_option_status) << r.message;
        EXPECT_NE(q.message.find(r.message), std::string::npos) << q.message;
        EXPECT_EQ(q.message.find('\n'), std::string::npos) << "one line";
    }
    // The game's usage names each play option with its placeholder, and the editor's usage does
    // not mention --level.
    const std::string help = platform::usage(Program::game);
    for (const char* word : {"--level FILE", "--record FILE", "--replay FILE", "--backdrop N"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
    EXPECT_EQ(platform::usage(Program::editor).find("--level"), std::string::npos);
}

// Both programs' usage texts list the shared display options and the settings file; only the
// game's text is checked for F11.
TEST(Usage, ListsEachProgramsOwnOptionsAndTheSettingsFile) {
    for (Program p : {Program::game, Program::editor}) {
        const std::string text = platform::usage(p);
        for (const char* word : {"--help", "--version", "--scale N", "--fullscreen", "--window", "settings.cfg"})
            EXPECT_NE(text.find(word), std::string::npos) << word;
    }
    EXPECT_NE(platform::usage(Program::game).find("F11"), std::string::npos);
}

// A settings file in a fresh folder, read through our own reader.
class SettingsFile : public testing::Test {
protected:
    void SetUp() override {
        test_env::library();
    }
    // Writes the text to the test folder's settings.cfg and reads the display settings back;
    // warnings gather over the test.
    Display read(const std::string& text) {
        test_files::write_text(path, text);
        return platform::read_settings(path, warnings);
    }
    test_files::TempFolder dir{"settings_test"};
    std::string path = dir.file("settings.cfg");
    std::vector<std::string> warnings;
};

// A missing file is not a fault: scale 0, mode unset and no warning.
TEST_F(SettingsFile, MissingFileGivesTheDefaultsQuietly) {
    const Display d = platform::read_settings(path, warnings);
    EXPECT_EQ(d.scale, 0);
    EXPECT_EQ(d.mode, Display::Mode::unset);
    EXPECT_TRUE(warnings.empty());
}

// "scale = auto" is accepted without a warning and leaves scale at 0; "fullscreen = no" gives
// window mode instead of unset.
TEST_F(SettingsFile, ReadsScaleAndFullScreen) {
    const Display d = read("[display]\nscale = 3\nfullscreen = yes\n");
    EXPECT_EQ(d.scale, 3);
    EXPECT_EQ(d.mode, Display::Mode::fullscreen);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(read("[display]\nscale = auto\nfullscreen = no\n").mode, Display::Mode::window);
    EXPECT_TRUE(warnings.empty());
}

// Each bad value gives one warning that quotes it, and that setting keeps its default; no warning
// spans lines.
TEST_F(SettingsFile, EachBadValueIsOneWarningAndTheDefault) {
    const Display d = read("[display]\nscale = huge\nfullscreen = maybe\n");
    EXPECT_EQ(d.scale, 0);
    EXPECT_EQ(d.mode, Display::Mode::unset);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("scale \"huge\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("fullscreen \"maybe\""), std::string::npos) << warnings[1];
    for (const std::string& w : warnings) EXPECT_EQ(w.find('\n'), std::string::npos);
}

// A setting before any section and one under [sound] are both warned about and not applied, so
// scale stays 0. A file holding control bytes is not read at all: even the valid "scale = 4"
// before the junk is dropped, leaving one "not text" warning.
TEST_F(SettingsFile, OtherSectionsAreIgnoredWithAWarningAndGarbageIsNotRead) {
    Display d = read("scale = 5\n[sound]\nscale = 4\n");
    EXPECT_EQ(d.scale, 0);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("unknown setting \"scale\""), std::string::npos) << warnings[0];
    warnings.clear();
    d = read("[display]\nscale = 4\n\x01\x02 binary junk\n");
    EXPECT_EQ(d.scale, 0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("not text"), std::string::npos) << warnings[0];
}

// A value placed in the library's configuration before reading settings.cfg must still be readable
// after it.
TEST_F(SettingsFile, TheLibrarysOwnConfigurationIsKept) {
    set_config_string("test", "kept", "yes");
    read("[display]\nscale = 2\n");
    EXPECT_STREQ(get_config_string("test", "kept", "lost"), "yes");
}

// Each command-line field wins when it is set; a scale of 0 and an unset mode let the file's
// values through.
TEST(Settings, CommandLineWinsOverTheFile) {
    const Display file{3, Display::Mode::fullscreen};
    const Display none{};
    EXPECT_EQ(platform::merge(none, file).scale, 3);
    EXPECT_EQ(platform::merge(none, file).mode, Display::Mode::fullscreen);
    const Display line{2, Display::Mode::window};
    EXPECT_EQ(platform::merge(line, file).scale, 2);
    EXPECT_EQ(platform::merge(line, file).mode, Display::Mode::window);
}

// Desktop is the screen size, optionally followed by the work area. The expected layout lists
// width, height, scale, x, y and fullscreen, e.g. 320 x 200 at scale 4 is 1280 x 800.
struct LayoutCase {
    int native_w, native_h;
    Display display;
    platform::Desktop desktop;
    platform::Layout expected;
};

class LayoutTable : public testing::TestWithParam<LayoutCase> {};

// Compares every field, so a right scale with a wrong size or position still fails.
TEST_P(LayoutTable, ChoosesScaleSizeAndPlace) {
    const LayoutCase& c = GetParam();
    const platform::Layout l = platform::choose_layout(c.native_w, c.native_h, c.display, c.desktop);
    EXPECT_EQ(l.scale, c.expected.scale);
    EXPECT_EQ(l.width, c.expected.width);
    EXPECT_EQ(l.height, c.expected.height);
    EXPECT_EQ(l.x, c.expected.x);
    EXPECT_EQ(l.y, c.expected.y);
    EXPECT_EQ(l.fullscreen, c.expected.fullscreen);
}

// Worked numbers: 90 % of 1920 x 1080 is 1728 x 972, and 320 x 200 fits at 4 (1280 x 800) but not
// at 5 (1000 rows). On 700 x 540 the limit is 630 wide, so 640 at scale 2 fails and scale 1 is
// used. A scale given explicitly (3, or 5 on 800 x 600) is used as given. In full screen, scale 5
// gives 1600 x 1000, centred at ((1920 - 1600) / 2, (1080 - 1000) / 2) = (160, 40); a given scale
// of 2 or 9 is ignored, and an unknown screen falls back to a window at scale 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTable,
    testing::Values(
        // Windows without a work area (no window manager, so no frame): the largest scale within 90 %
        // of the screen.
        LayoutCase{320, 200, {}, {1920, 1080}, {1280, 800, 4, 0, 0, false}},
        LayoutCase{640, 480, {}, {1920, 1080}, {1280, 960, 2, 0, 0, false}},
        LayoutCase{320, 200, {}, {2560, 1440}, {1920, 1200, 6, 0, 0, false}},
        LayoutCase{640, 480, {}, {2560, 1440}, {1280, 960, 2, 0, 0, false}},
        LayoutCase{320, 200, {}, {720, 576}, {640, 400, 2, 0, 0, false}},
        LayoutCase{320, 200, {}, {700, 540}, {320, 200, 1, 0, 0, false}},   // the end-to-end tests' display
        LayoutCase{640, 480, {}, {700, 540}, {640, 480, 1, 0, 0, false}},
        LayoutCase{320, 200, {}, {1024, 768}, {640, 400, 2, 0, 0, false}},
        LayoutCase{640, 480, {}, {320, 240}, {640, 480, 1, 0, 0, false}},   // never below 1
        LayoutCase{320, 200, {}, {0, 0}, {320, 200, 1, 0, 0, false}},       // screen unknown
        LayoutCase{320, 200, {3, Display::Mode::unset}, {1024, 768}, {960, 600, 3, 0, 0, false}},
        LayoutCase{320, 200, {5, Display::Mode::window}, {800, 600}, {1600, 1000, 5, 0, 0, false}},
        // With a work area: it less the window's frame. A 32-pixel panel on 1920 x 1080 leaves
        // 1904 x 1000, room for the game at 5 and the editor at 2; a 96-pixel one leaves 936 rows.
        LayoutCase{320, 200, {}, {1920, 1080, 1920, 1048}, {1600, 1000, 5, 0, 0, false}},
        LayoutCase{640, 480, {}, {1920, 1080, 1920, 1048}, {1280, 960, 2, 0, 0, false}},
        LayoutCase{640, 480, {}, {1920, 1080, 1920, 984}, {640, 480, 1, 0, 0, false}},
        LayoutCase{320, 200, {}, {2560, 1440, 2560, 1400}, {1920, 1200, 6, 0, 0, false}},
        LayoutCase{640, 480, {}, {2560, 1440, 2560, 1400}, {1280, 960, 2, 0, 0, false}},
        LayoutCase{320, 200, {}, {1920, 1080, 1000, 250}, {320, 200, 1, 0, 0, false}},  // never below 1
        // Full screen: the whole screen (panels or not), the largest scale that fits, centred.
        LayoutCase{320, 200, {0, Display::Mode::fullscreen}, {1920, 1080}, {1920, 1080, 5, 160, 40, true}},
        LayoutCase{640, 480, {0, Display::Mode::fullscreen}, {1920, 1080}, {1920, 1080, 2, 320, 60, true}},
        LayoutCase{640, 480, {0, Display::Mode::fullscreen}, {1920, 1080, 1920, 984}, {1920, 1080, 2, 320, 60, true}},
        LayoutCase{320, 200, {2, Display::Mode::fullscreen}, {1920, 1080}, {1920, 1080, 5, 160, 40, true}},
        LayoutCase{320, 200, {9, Display::Mode::fullscreen}, {1920, 1080}, {1920, 1080, 5, 160, 40, true}},
        LayoutCase{320, 200, {0, Display::Mode::fullscreen}, {0, 0}, {320, 200, 1, 0, 0, false}}));

}  // namespace
