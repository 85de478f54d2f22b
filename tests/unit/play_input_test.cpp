// play_input_test.cpp -- the input layer: each default and bound key gives its action, Reverse Keys
// through it, two keys of one action held together, and the pad beside the keys
#include "play_common.h"

#include "game/the_game.h"
#include "game/hero.h"
#include "game/input.h"

#include <string>
#include <vector>

namespace {

using namespace game;
using play_test::Fixture;
namespace sim = game::sim;

// with() clears every key before setting the held ones, so each call sees exactly the given
// scancodes plus the pad. It reads through program.controls.keys, which is the per-action key
// table that the binding tests rewrite.
class Input : public Play {
protected:
    // The layer's look with exactly `held` down.
    static input::Sample with(std::initializer_list<int> held, const ::platform::PadState& pad = {}) {
        clear_keys();
        for (int k : held) key[k] = 1;
        return input::sample(program.controls.keys, key, pad);
    }
};

// A Sample initialises in the order: actions mask, pause, quit, then the flag that S, Enter and
// the pad's Start set.
struct KeyCase {
    const char* name;
    int scancode;
    input::Sample expected;
};

class DefaultKeys : public Input, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DefaultKeys, EachKeyGivesItsActionAndNothingElse) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(with({c.scancode}), c.expected) << c.name;
}

// These are the sim's action bits, named after their default keys. They combine with | when
// several actions are held.
constexpr Keys left = sim::key_s, right = sim::key_d, jump = sim::key_space, club = sim::key_m;

// Each default key must give its Sample and nothing more. The trailing keys must give an empty
// Sample.
INSTANTIATE_TEST_SUITE_P(
    Table, DefaultKeys,
    ::testing::Values(KeyCase{"S", KEY_S, {left, false, false, true}},  // S also starts at the title
                      KeyCase{"Left", KEY_LEFT, {left}}, KeyCase{"D", KEY_D, {right}},
                      KeyCase{"Right", KEY_RIGHT, {right}}, KeyCase{"Space", KEY_SPACE, {jump}},
                      KeyCase{"Up", KEY_UP, {jump}}, KeyCase{"M", KEY_M, {club}},
                      KeyCase{"left Ctrl", KEY_LCONTROL, {club}}, KeyCase{"right Ctrl", KEY_RCONTROL, {club}},
                      KeyCase{"P", KEY_P, {0, true}}, KeyCase{"Esc", KEY_ESC, {0, false, true}},
                      KeyCase{"Enter", KEY_ENTER, {0, false, false, true}},
                      KeyCase{"keypad Enter", KEY_ENTER_PAD, {0, false, false, true}},
                      // Keys of nothing: Down, A, the other letters the defaults leave alone.
                      KeyCase{"Down", KEY_DOWN, {}}, KeyCase{"A", KEY_A, {}}, KeyCase{"W", KEY_W, {}},
                      KeyCase{"F11", KEY_F11, {}}, KeyCase{"Shift", KEY_LSHIFT, {}}));

// parse_key_list replaces an action's whole key list, so the old defaults D, Right, Space and P
// stop working. Actions that are not bound keep their keys, and Esc still quits.
TEST_F(Input, BoundKeysReplaceTheirActionsDefaultsAndLeaveTheRest) {
    std::string bad;
    using ::platform::Action;
    auto& keys = program.controls.keys;
    // These use ASSERT because every later check is meaningless if a list fails to parse.
    ASSERT_TRUE(::platform::parse_key_list("L, F5", keys[static_cast<int>(Action::right)], bad));
    ASSERT_TRUE(::platform::parse_key_list("W", keys[static_cast<int>(Action::jump)], bad));
    ASSERT_TRUE(::platform::parse_key_list("Tab", keys[static_cast<int>(Action::pause)], bad));
    EXPECT_EQ(with({KEY_L}).actions, right);
    EXPECT_EQ(with({KEY_F5}).actions, right);
    EXPECT_EQ(with({KEY_D}).actions, 0) << "D is no longer bound";
    EXPECT_EQ(with({KEY_RIGHT}).actions, 0);
    EXPECT_EQ(with({KEY_W}).actions, jump);
    EXPECT_EQ(with({KEY_SPACE}).actions, 0);
    EXPECT_TRUE(with({KEY_TAB}).pause);
    EXPECT_FALSE(with({KEY_P}).pause);
    EXPECT_EQ(with({KEY_LEFT}).actions, left) << "an action not named keeps its keys";
    // Keys bound to different actions combine as the OR of their bits.
    EXPECT_EQ(with({KEY_L, KEY_W}).actions, right | jump);
    EXPECT_TRUE(with({KEY_ESC}).quit) << "Esc is never rebound";
}

// Two keys for one action give one bit, not a count or a toggle. Releasing one while the other is
// held keeps the action.
TEST_F(Input, TwoKeysOfOneActionHeldTogetherAreOneAction) {
    EXPECT_EQ(with({KEY_S, KEY_LEFT}).actions, left);
    EXPECT_EQ(with({KEY_LEFT}).actions, left) << "S let go, Left still held";
    EXPECT_EQ(with({KEY_LCONTROL, KEY_RCONTROL, KEY_M}).actions, club);
    EXPECT_EQ(with({KEY_SPACE, KEY_UP, KEY_RIGHT, KEY_D}).actions, jump | right);
}

// Pad buttons are ORed with the keys. Start sets both pause and the start flag, and Back sets only
// quit.
TEST_F(Input, PadButtonsJoinTheKeys) {
    ::platform::PadState pad;
    pad.left = pad.jump = true;
    EXPECT_EQ(with({}, pad).actions, left | jump);
    EXPECT_EQ(with({KEY_M}, pad).actions, left | jump | club);
    pad = {};
    pad.right = pad.club = true;
    EXPECT_EQ(with({}, pad).actions, right | club);
    pad = {};
    pad.start = true;
    EXPECT_EQ(with({}, pad), (input::Sample{0, true, false, true})) << "Start pauses in play, starts at the title";
    pad = {};
    pad.back = true;
    EXPECT_EQ(with({}, pad), (input::Sample{0, false, true, false})) << "Back is Esc";
}

// The hero's key map read through the layer: the default and bound keys start what the game's own
// keys start, and Reverse Keys exchanges the actions, whichever key gives them.
struct MapCase {
    const char* name;
    bool reverse;
    std::vector<int> held;
    // This is the hero action that chk_action must choose.
    int expected;
};

class MapThroughLayer : public Input, public ::testing::WithParamInterface<MapCase> {};

// The hero stands on a filled floor at (5, 90). take_tick_keys must run before chk_action, because
// chk_action reads the keys stored for the tick, not the key array.
TEST_P(MapThroughLayer, StartsTheActionOfTheGamesKeys) {
    const MapCase& c = GetParam();
    Fixture f;
    f.fill(0, 99, 92, 200).start(5, 90);
    start(f);
    play.game.reverse_flag = c.reverse;
    play.game.hero.action = act_stand;
    clear_keys();
    for (int k : c.held) key[k] = 1;
    input::take_tick_keys(play);
    chk_action(play);
    EXPECT_EQ(play.game.hero.action, c.expected) << c.name;
}

// With Left and Right held together, the result is run left, reversed or not. Jump wins over club
// when both are held. Under Reverse Keys, Up gives the club and Ctrl the jump.
INSTANTIATE_TEST_SUITE_P(
    Table, MapThroughLayer,
    ::testing::Values(MapCase{"Left", false, {KEY_LEFT}, act_run_left},
                      MapCase{"Right", false, {KEY_RIGHT}, act_run_right},
                      MapCase{"Up", false, {KEY_UP}, act_jump_up},
                      MapCase{"Left and Up", false, {KEY_LEFT, KEY_UP}, act_jump_left},
                      MapCase{"Right and Up", false, {KEY_RIGHT, KEY_UP}, act_jump_right},
                      MapCase{"D and Up", false, {KEY_D, KEY_UP}, act_jump_right},
                      MapCase{"Left and Space", false, {KEY_LEFT, KEY_SPACE}, act_jump_left},
                      MapCase{"Ctrl", false, {KEY_RCONTROL}, act_wack},
                      MapCase{"Up and Ctrl", false, {KEY_UP, KEY_LCONTROL}, act_jump_up},
                      MapCase{"S and Left", false, {KEY_S, KEY_LEFT}, act_run_left},
                      MapCase{"Left and Right", false, {KEY_LEFT, KEY_RIGHT}, act_run_left},
                      // Reverse Keys: left and right, jump and club change places.
                      MapCase{"reversed Left", true, {KEY_LEFT}, act_run_right},
                      MapCase{"reversed Right", true, {KEY_RIGHT}, act_run_left},
                      MapCase{"reversed Up", true, {KEY_UP}, act_wack},
                      MapCase{"reversed Ctrl", true, {KEY_LCONTROL}, act_jump_up},
                      MapCase{"reversed Right and Ctrl", true, {KEY_RIGHT, KEY_LCONTROL}, act_jump_left},
                      MapCase{"reversed Left and Ctrl", true, {KEY_LEFT, KEY_LCONTROL}, act_jump_right},
                      MapCase{"reversed S and Left", true, {KEY_S, KEY_LEFT}, act_run_right},
                      MapCase{"reversed Left and Right", true, {KEY_LEFT, KEY_RIGHT}, act_run_left}));

// Right is bound to K before the level starts. run_with holds one scancode for 10 ticks and
// returns the change in the hero's pixel position, measured with to_pixel(x, xo). The old key D
// must move the hero 0 pixels. K must move norm_hero_speed pixels per tick.
TEST_F(Input, ABoundKeyMovesTheHeroAndItsOldKeyNoLonger) {
    std::string bad;
    ASSERT_TRUE(::platform::parse_key_list("K", program.controls.keys[static_cast<int>(::platform::Action::right)], bad));
    Fixture f;
    f.fill(0, 99, 92, 200).start(5, 90);
    start(f);
    const auto run_with = [&](int scancode) {
        const int before = level::to_pixel(play.game.hero.x, play.game.hero.xo);
        for (int t = 0; t < 10; ++t) {
            clear_keys();
            key[scancode] = 1;
            // The actions reach sim::step through the input layer's Sample, so the binding is
            // exercised and not bypassed.
            sim::step(input::take_tick_keys(play).actions);
        }
        return level::to_pixel(play.game.hero.x, play.game.hero.xo) - before;
    };
    EXPECT_EQ(run_with(KEY_D), 0);
    EXPECT_EQ(run_with(KEY_K), 10 * norm_hero_speed);
}

}  // namespace
