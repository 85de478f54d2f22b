// pad_test.cpp -- gamepads through SDL's virtual joystick: buttons, d-pad and stick reach the game's
// actions, Start pauses, and a pad pulled out during play stops nothing
#include "game/the_game.h"
#include "game/input.h"
#include "game/pause.h"
#include "game/sim.h"
#include "game/state.h"
#include "level/geometry.h"
#include "platform/pad.h"
#include "tests/support/play_fixture.h"
#include "tests/support/recording_platform.h"

#include <SDL.h>
#include <functional>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using namespace game;
namespace sim = game::sim;

// One virtual pad of the standard layout, plugged in and pulled out as a player would.
class VirtualPad {
public:
    // Attaches a virtual joystick typed as a game controller with every standard controller axis
    // and button, then opens it. A failed ASSERT returns from plug() early, so on failure
    // joystick_ can stay null and plugged() reports false.
    void plug() {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "virtual pad";
        // SDL_JoystickAttachVirtualEx gives the new device index, or a negative value on failure,
        // which the next line reports with SDL's error text.
        index_ = SDL_JoystickAttachVirtualEx(&d);
        ASSERT_GE(index_, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(index_);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    }
    // Closes the joystick before detaching the device. Clearing joystick_ makes plugged() false,
    // so TearDown does not pull a pad that a test already pulled.
    void pull() {
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        ASSERT_EQ(SDL_JoystickDetachVirtual(index_), 0) << SDL_GetError();
    }
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down); }
    // The int is cast to Sint16, so callers keep within -32768..32767; the cases here use -30000,
    // 0, 8000 and 32767.
    void stick_x(int x) { SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x)); }
    bool plugged() const { return joystick_ != nullptr; }

private:
    // Stays -1 until plug() gets a device index, and keeps the last index after pull().
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

::platform::Pads pads;

class Pad : public ::testing::Test {
protected:
    // Order matters: the pads are opened and wired into the game's controls before the virtual pad
    // is plugged, so each test starts with a pad that arrives after opening. Every entry of the
    // global key array is zeroed so the keyboard adds nothing to input::now().
    void SetUp() override {
        play_test::open_headless();
        recording::reset();
        for (int k = 0; k < KEY_MAX; ++k) key[k] = 0;
        std::string error;
        ASSERT_TRUE(pads.open("", error)) << error;
        program.controls = input::Controls{};
        // The lambda captures nothing; it can still reach pads because pads lives at namespace
        // scope.
        program.controls.read_pads = [] { return pads.poll(); };
        pad.plug();
    }
    // Polls once after pulling so pads can take in the removal, then resets the controls so
    // read_pads no longer calls into pads between tests.
    void TearDown() override {
        if (pad.plugged()) pad.pull();
        pads.poll();
        program.controls = input::Controls{};
        recording::reset();
    }
    VirtualPad pad;
};

// Each case presses, checks the sample, releases and checks for an empty sample, so a stuck action
// shows up on its own case. The stick cases give a threshold: 8000 to the right gives no action,
// while -30000 and 32767 give s and d. B and Y give nothing.
TEST_F(Pad, ButtonsDpadAndStickReachTheActions) {
    EXPECT_EQ(input::now(), input::Sample{});
    EXPECT_EQ(pads.count(), 1) << "plugged in after start: opened on its own";
    struct Case {
        const char* what;
        std::function<void(bool)> press;
        input::Sample expected;
    };
    const Case cases[] = {
        {"A (bottom)", [&](bool d) { pad.button(SDL_CONTROLLER_BUTTON_A, d); }, {sim::key_space}},
        {"X (left)", [&](bool d) { pad.button(SDL_CONTROLLER_BUTTON_X, d); }, {sim::key_m}},
        {"d-pad left", [&](bool d) { pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, d); }, {sim::key_s}},
        {"d-pad right", [&](bool d) { pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, d); }, {sim::key_d}},
        {"stick left", [&](bool d) { pad.stick_x(d ? -30000 : 0); }, {sim::key_s}},
        {"stick right", [&](bool d) { pad.stick_x(d ? 32767 : 0); }, {sim::key_d}},
        {"stick a little right", [&](bool d) { pad.stick_x(d ? 8000 : 0); }, {}},
        {"Start", [&](bool d) { pad.button(SDL_CONTROLLER_BUTTON_START, d); }, {0, true, false, true}},
        {"Back", [&](bool d) { pad.button(SDL_CONTROLLER_BUTTON_BACK, d); }, {0, false, true, false}},
        {"B", [&](bool d) { pad.button(SDL_CONTROLLER_BUTTON_B, d); }, {}},
        {"Y", [&](bool d) { pad.button(SDL_CONTROLLER_BUTTON_Y, d); }, {}},
    };
    for (const Case& c : cases) {
        c.press(true);
        EXPECT_EQ(input::now(), c.expected) << c.what;
        c.press(false);
        EXPECT_EQ(input::now(), input::Sample{}) << c.what << " let go";
    }
    // Keys and buttons together, as two players' hands or one's.
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    // Keyboard and pad add up: d-pad right gives key_d and Space gives key_space, so the actions
    // are expected to be both bits ORed together.
    key[KEY_SPACE] = 1;
    EXPECT_EQ(input::now().actions, sim::key_d | sim::key_space);
}

// Start is already down when pause_if_wanted runs. The retrace hook releases it at retrace 2 and
// presses it again at 4, so the pause has to wait for a new press after a release before play goes
// on.
TEST_F(Pad, StartPausesPlayAndGoesOn) {
    play_test::Fixture f;
    f.fill(0, 99, 92, 200).start(5, 90);
    sim::start(f.image);
    sim::step(input::take_tick_keys(game::play).actions);
    pad.button(SDL_CONTROLLER_BUTTON_START, true);
    int retraces = 0;
    recording::on_retrace = [&](int n) {
        // Throwing ends a pause that never ends instead of hanging the test run.
        if (n > 1000) throw std::runtime_error("still paused after 1000 retraces");
        retraces = n;
        if (n == 2) pad.button(SDL_CONTROLLER_BUTTON_START, false);
        if (n == 4) pad.button(SDL_CONTROLLER_BUTTON_START, true);
    };
    // Snapshot taken before the pause, so the comparison below shows that nothing in play moved
    // during the four retraces.
    const sim::Snapshot before = sim::snapshot();
    EXPECT_FALSE(pause_if_wanted(input::take_tick_keys(game::play)));
    EXPECT_EQ(retraces, 4);
    EXPECT_EQ(recording::log.holds, 1);
    EXPECT_TRUE(sim::snapshot() == before) << "nothing of play moved while paused";
}

TEST_F(Pad, PullingThePadOutStopsNothingAndPluggingItInAgainWorks) {
    play_test::Fixture f;
    f.fill(0, 99, 92, 200).start(5, 90);
    sim::start(f.image);
    // Reads the hero's position in pixels from play.game.hero through level::to_pixel, so the
    // distance run can be compared with norm_hero_speed per tick.
    const auto x = [] { return level::to_pixel(play.game.hero.x, play.game.hero.xo); };
    const int x0 = x();
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    for (int t = 0; t < 10; ++t) ASSERT_TRUE(sim::step(input::take_tick_keys(game::play).actions));
    EXPECT_EQ(x() - x0, 10 * norm_hero_speed) << "the d-pad runs";
    // Pulls the pad while d-pad right is still down; the next ten ticks must not move the hero.
    pad.pull();  // with the button down
    for (int t = 0; t < 10; ++t) ASSERT_TRUE(sim::step(input::take_tick_keys(game::play).actions)) << "the game ended";
    EXPECT_EQ(pads.count(), 0);
    EXPECT_EQ(x() - x0, 10 * norm_hero_speed) << "no button is left held by a pad that is gone";
    EXPECT_EQ(recording::log.holds, 0) << "no pause either";
    key[KEY_RIGHT] = 1;
    for (int t = 0; t < 5; ++t) sim::step(input::take_tick_keys(game::play).actions);
    EXPECT_EQ(x() - x0, 15 * norm_hero_speed) << "the keys go on working";
    key[KEY_RIGHT] = 0;
    pad.plug();
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    for (int t = 0; t < 5; ++t) sim::step(input::take_tick_keys(game::play).actions);
    EXPECT_EQ(pads.count(), 1);
    // Worked distance: 10 ticks right on the pad, then 5 ticks right on the keyboard (15), then 5
    // ticks left on the replugged pad, which brings the total back to 10 * norm_hero_speed.
    EXPECT_EQ(x() - x0, 10 * norm_hero_speed) << "a pad plugged in again runs";
    EXPECT_FALSE(sim::ended());
}

}  // namespace
