// platform_keys_test.cpp -- key names, the [keys] and [sound] sections of the settings file, --mute
#include "platform/keys.h"
#include "platform/options.h"
#include "platform/settings.h"
#include "tests/support/allegro_env.h"
#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <set>
#include <string>
#include <vector>

namespace {

using platform::Action;
using platform::KeyList;

// Takes only the first count entries of codes, so unused slots are left out; building a set
// ignores order and merges repeats.
std::set<int> codes(const KeyList& l) { return {l.codes.begin(), l.codes.begin() + l.count}; }

struct NameCase {
    const char* name;
    // Also the expected result of add_key_named: a non-empty set must return true.
    std::set<int> expected;  // empty: not a key name
};

class KeyNames : public testing::TestWithParam<NameCase> {};

// add_key_named is expected to return true exactly when the name has keys, and to add exactly
// those codes to an empty list.
TEST_P(KeyNames, EachNameGivesItsKeys) {
    const NameCase& c = GetParam();
    KeyList l;
    EXPECT_EQ(platform::add_key_named(c.name, l), !c.expected.empty()) << c.name;
    EXPECT_EQ(codes(l), c.expected) << c.name;
}

// Names are matched without regard to case ("z", "LEFT", "f12"). One name can give two codes:
// Enter gives both Enter keys, and Ctrl, Shift and Alt give both of their keys. F numbers run from
// 1 to 12, with no leading zero.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyNames,
    testing::Values(NameCase{"A", {KEY_A}}, NameCase{"z", {KEY_Z}}, NameCase{"0", {KEY_0}}, NameCase{"9", {KEY_9}},
                    NameCase{"Space", {KEY_SPACE}}, NameCase{"enter", {KEY_ENTER, KEY_ENTER_PAD}},
                    NameCase{"Up", {KEY_UP}}, NameCase{"Down", {KEY_DOWN}}, NameCase{"LEFT", {KEY_LEFT}},
                    NameCase{"Right", {KEY_RIGHT}}, NameCase{"Ctrl", {KEY_LCONTROL, KEY_RCONTROL}},
                    NameCase{"Shift", {KEY_LSHIFT, KEY_RSHIFT}}, NameCase{"Alt", {KEY_ALT, KEY_ALTGR}},
                    NameCase{"Tab", {KEY_TAB}}, NameCase{"F1", {KEY_F1}}, NameCase{"f12", {KEY_F12}},
                    // Not keys: Esc keeps its own meaning; no F0 or F13; words that are not names.
                    NameCase{"Esc", {}}, NameCase{"F0", {}}, NameCase{"F13", {}}, NameCase{"F01", {}},
                    NameCase{"", {}}, NameCase{"Spacebar", {}}, NameCase{"+", {}}, NameCase{"Left Right", {}}));

// key_list_text gives one name per key group: the club list holds three codes (M and both Ctrl
// keys) and prints as "M or Ctrl".
TEST(KeyLists, DefaultsAreTheGamesKeysAndTheArrows) {
    const platform::Bindings b = platform::default_bindings();
    EXPECT_EQ(codes(keys_of(b, Action::left)), (std::set<int>{KEY_S, KEY_LEFT}));
    EXPECT_EQ(codes(keys_of(b, Action::right)), (std::set<int>{KEY_D, KEY_RIGHT}));
    EXPECT_EQ(codes(keys_of(b, Action::jump)), (std::set<int>{KEY_SPACE, KEY_UP}));
    EXPECT_EQ(codes(keys_of(b, Action::club)), (std::set<int>{KEY_M, KEY_LCONTROL, KEY_RCONTROL}));
    EXPECT_EQ(codes(keys_of(b, Action::pause)), (std::set<int>{KEY_P}));
    EXPECT_EQ(platform::key_list_text(keys_of(b, Action::club), " or "), "M or Ctrl");
}

// Spaces around each name are trimmed, and the text gives each name in its own spelling ("d" comes
// back as "D"). A failed parse reports the first bad name and leaves the list as it was. An empty
// item between commas fails with an empty bad name, and so does a list of spaces alone.
TEST(KeyLists, ACommaSeparatedListOrTheFirstBadName) {
    KeyList l;
    std::string bad;
    ASSERT_TRUE(platform::parse_key_list(" Right ,d,  F5 ", l, bad));
    EXPECT_EQ(codes(l), (std::set<int>{KEY_RIGHT, KEY_D, KEY_F5}));
    EXPECT_EQ(platform::key_list_text(l, ", "), "Right, D, F5");
    const KeyList before = l;
    EXPECT_FALSE(platform::parse_key_list("Right, Dee, Q", l, bad));
    EXPECT_EQ(bad, "Dee");
    EXPECT_EQ(codes(l), codes(before)) << "a bad list changes nothing";
    EXPECT_FALSE(platform::parse_key_list("Right,,D", l, bad));
    EXPECT_EQ(bad, "");
    EXPECT_FALSE(platform::parse_key_list("   ", l, bad));
}

// Repeats merge, so "A, A, a" holds one code. Twelve single letters fit, and the thirteenth ("M")
// is reported as the bad name, so a list has room for twelve codes.
TEST(KeyLists, AListHoldsAtMostItsRoomAndEachKeyOnce) {
    KeyList l;
    std::string bad;
    ASSERT_TRUE(platform::parse_key_list("A, A, a", l, bad));
    EXPECT_EQ(l.count, 1);
    EXPECT_FALSE(platform::parse_key_list("A,B,C,D,E,F,G,H,I,J,K,L,M", l, bad)) << "13 keys";
    EXPECT_EQ(bad, "M");
}

class GameSettingsFile : public testing::Test {
protected:
    void SetUp() override { test_env::library(); }
    // Writes the text, reads it as a settings file, then turns it into game settings. Warnings
    // from both steps gather in the shared warnings vector over the whole test.
    platform::GameSettings read(const std::string& text) {
        test_files::write_text(path, text);
        return platform::game_settings(platform::read_settings_file(path, warnings), path, warnings);
    }
    test_files::TempFolder dir{"game_settings_test"};
    std::string path = dir.file("settings.cfg");
    std::vector<std::string> warnings;
};

// An empty settings set and a file with only a [display] section give the same defaults: every
// action's default keys and a default Sound. game_settings warns about neither.
TEST_F(GameSettingsFile, NoFileOrNoSectionsGiveTheDefaults) {
    const platform::GameSettings none = platform::game_settings({}, path, warnings);
    const platform::GameSettings other = read("[display]\nscale = 2\n");
    for (const platform::GameSettings& g : {none, other}) {
        for (int a = 0; a < platform::action_count; ++a)
            EXPECT_EQ(codes(g.keys[a]), codes(platform::default_bindings()[a])) << platform::action_names[a];
        EXPECT_EQ(g.sound, platform::Sound{});
    }
    EXPECT_TRUE(warnings.empty());
}

// Text after # is left out of a value. A named action's list replaces its default list, so jump
// loses Space and Up, while left, which is not named, keeps its default. The Sound fields come out
// as effects 40, music 0 and centred true.
TEST_F(GameSettingsFile, KeysReplaceTheirActionsListAndSoundIsRead) {
    const platform::GameSettings g =
        read("[keys]\nright = Right, D   # the arrow first\njump = W\npause = F1, Tab\n[sound]\neffects = 40 # %\n"
             "music = 0\neffects_centred = yes\n");
    EXPECT_EQ(codes(keys_of(g.keys, Action::right)), (std::set<int>{KEY_RIGHT, KEY_D}));
    EXPECT_EQ(codes(keys_of(g.keys, Action::jump)), (std::set<int>{KEY_W})) << "Space and Up no longer jump";
    EXPECT_EQ(codes(keys_of(g.keys, Action::pause)), (std::set<int>{KEY_F1, KEY_TAB}));
    EXPECT_EQ(codes(keys_of(g.keys, Action::left)), (std::set<int>{KEY_S, KEY_LEFT})) << "unnamed: the default";
    EXPECT_EQ(g.sound, (platform::Sound{40, 0, true}));
    EXPECT_TRUE(warnings.empty());
}

// Five bad values give five one-line warnings in file order. Each warning names the line (":2:"),
// the setting and its quoted value; a key list warning also gives the first bad name and the
// default still in use ("using S, Left"). An effects value of 101 is refused.
TEST_F(GameSettingsFile, EachBadValueIsOneLineAndTheDefault) {
    const platform::GameSettings g =
        read("[keys]\nleft = A, Banana\nclub = M,\n[sound]\neffects = 101\nmusic = loud\neffects_centred = maybe\n");
    EXPECT_EQ(codes(keys_of(g.keys, Action::left)), (std::set<int>{KEY_S, KEY_LEFT}));
    EXPECT_EQ(codes(keys_of(g.keys, Action::club)), (std::set<int>{KEY_M, KEY_LCONTROL, KEY_RCONTROL}));
    EXPECT_EQ(g.sound, platform::Sound{});
    ASSERT_EQ(warnings.size(), 5u) << testing::PrintToString(warnings);
    EXPECT_NE(warnings[0].find(":2: left \"A, Banana\" names no key: \"Banana\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("using S, Left"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find(":3: club \"M,\" lacks a key name"), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[2].find("effects \"101\""), std::string::npos) << warnings[2];
    EXPECT_NE(warnings[3].find("music \"loud\""), std::string::npos) << warnings[3];
    EXPECT_NE(warnings[4].find("effects_centred \"maybe\""), std::string::npos) << warnings[4];
    for (const std::string& w : warnings) EXPECT_EQ(w.find('\n'), std::string::npos) << w;
}

// The game accepts --mute and carries on (status -1) with other options alongside. Without the
// option mute is false, and the editor refuses it with bad_option_status.
TEST(Mute, IsAnOptionOfTheGameAlone) {
    const char* game[] = {"brastok", "--mute", "--scale", "2"};
    const platform::Parsed p = platform::parse_options(platform::Program::game, 4, game);
    EXPECT_EQ(p.status, -1);
    EXPECT_TRUE(p.options.mute);
    EXPECT_EQ(p.options.display.scale, 2);
    const char* plain[] = {"brastok"};
    EXPECT_FALSE(platform::parse_options(platform::Program::game, 1, plain).options.mute);
    const char* editor[] = {"dorpel", "--mute", "x.lvx"};
    EXPECT_EQ(platform::parse_options(platform::Program::editor, 3, editor).status, platform::bad_option_status);
    EXPECT_NE(platform::usage(platform::Program::game).find("--mute"), std::string::npos);
}

}  // namespace
