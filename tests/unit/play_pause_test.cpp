// play_pause_test.cpp -- the pause: nothing of play moves, the music and clocks are held, the picture
// dimmed with the way on or out; P or Start goes on, Esc or Back ends the game, a lost focus pauses
#include "play_common.h"

#include "game/the_game.h"
#include "game/input.h"
#include "game/pause.h"
#include "level/play_palette.h"

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

using namespace game;
using play_test::Fixture;
namespace sim = game::sim;

class Pause : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        Fixture f;
        f.fill(0, 99, 92, 200).start(5, 90).enemy(0, 1, 10, 91, 20);
        start(f);
        for (int t = 0; t < 40; ++t) sim::step(sim::key_d);  // under way: running, the enemy patrolling
        // A palette of greys, colour c as bright as c, to tell the dimmed picture by.
        PALETTE greys;
        for (int c = 0; c < PAL_SIZE; ++c) greys[c] = RGB{static_cast<unsigned char>(c / 4), static_cast<unsigned char>(c / 4),
                                                         static_cast<unsigned char>(c / 4), 0};
        set_palette_range(greys, 0, PAL_SIZE - 1, FALSE);
    }
    // Runs what the play loop runs between two ticks, with `script` called at each retrace of the
    // pause; returns whether the game is to end.
    static bool between_ticks(const std::function<void(int retrace)>& script) {
        recording::on_retrace = [script](int n) {
            if (n > 1000) throw std::runtime_error("still paused after 1000 retraces");
            script(n);
        };
        const bool end = pause_if_wanted(input::take_tick_keys(play));
        recording::on_retrace = nullptr;
        return end;
    }
};

TEST_F(Pause, PHoldsEverythingUntilPressedAgain) {
    const sim::Snapshot before = sim::snapshot();
    BITMAP* shown = create_bitmap(screen->w, screen->h);
    blit(screen, shown, 0, 0, 0, 0, screen->w, screen->h);
    key[KEY_P] = 1;
    bool held_meanwhile = true;
    int last = 0;
    const bool end = between_ticks([&](int n) {
        held_meanwhile = held_meanwhile && recording::log.held_still;
        last = n;
        if (n == 5) key[KEY_P] = 0;   // let go: still paused
        if (n == 60) key[KEY_P] = 1;  // pressed again: play goes on
    });
    EXPECT_FALSE(end);
    EXPECT_EQ(last, 60) << "the pause ends at the new press, not at the first release";
    EXPECT_TRUE(held_meanwhile) << "music and clocks held all through";
    EXPECT_EQ(recording::log.holds, 1);
    EXPECT_FALSE(recording::log.held_still) << "released when play goes on";
    EXPECT_EQ(recording::log.ticks_waited, 0);
    sim::Snapshot after = sim::snapshot();
    EXPECT_EQ(after.play.tick.keys, 0) << "P is no action of the hero";
    after.play.tick.keys = before.play.tick.keys;
    EXPECT_TRUE(after == before) << "no tick ran and no clock moved";
    // The picture is dimmed: no pixel is brighter than it was, most are darker.
    PALETTE pal;
    get_palette(pal);
    const auto light = [&](int c) { return pal[c].r + pal[c].g + pal[c].b; };
    int darker = 0;
    for (int y = 0; y < screen->h; ++y)
        for (int x = 0; x < screen->w; ++x) {
            const int now = getpixel(screen, x, y), was = getpixel(shown, x, y);
            if (now == level::text_colour) continue;  // the words written over it
            ASSERT_LE(light(now), light(was)) << x << "," << y;
            darker += light(now) < light(was);
        }
    EXPECT_GT(darker, screen->w * screen->h / 2);
    destroy_bitmap(shown);
    // The pause key still held after going on does not pause again; a new press does.
    EXPECT_FALSE(between_ticks([](int) { FAIL() << "paused again by the same press"; }));
    key[KEY_P] = 0;
    EXPECT_FALSE(between_ticks([](int) { FAIL() << "paused with no key"; }));
}

TEST_F(Pause, WritesPausedAndTheKeysOverThePicture) {
    clear_to_color(screen, 3);
    draw_pause();
    int text = 0;
    for (int y = 60; y < 140; ++y)
        for (int x = 0; x < screen->w; ++x) text += getpixel(screen, x, y) == level::text_colour;
    EXPECT_GT(text, 100);
    for (int y : {0, 40, 150, 199})
        for (int x = 0; x < screen->w; ++x) ASSERT_NE(getpixel(screen, x, y), level::text_colour) << x << "," << y;
}

TEST_F(Pause, EscOrBackWhilePausedEndsTheGame) {
    static ::platform::PadState pad;
    program.controls.read_pads = [] { return pad; };
    for (const bool back : {false, true}) {
        recording::reset();  // the retraces count from 1 again
        clear_keys();
        pad = {};
        program.controls.pause_down = false;
        key[KEY_P] = 1;
        int last = 0;
        const bool end = between_ticks([&](int n) {
            last = n;
            if (n == 10 && back) pad.back = true;
            if (n == 10 && !back) key[KEY_ESC] = 1;
        });
        EXPECT_TRUE(end) << (back ? "Back" : "Esc");
        EXPECT_EQ(last, 10) << "the pause ends at the quit key";
        EXPECT_FALSE(recording::log.held_still);
    }
}

TEST_F(Pause, StartPausesAndGoesOnLikeP) {
    static ::platform::PadState shared;
    shared = {};
    program.controls.read_pads = [] { return shared; };
    input::take_tick_keys(play);
    shared.start = true;
    int last = 0;
    const bool end = between_ticks([&](int n) {
        last = n;
        EXPECT_TRUE(recording::log.held_still);
        if (n == 3) shared.start = false;
        if (n == 7) shared.start = true;
    });
    EXPECT_FALSE(end);
    EXPECT_EQ(last, 7);
}

TEST_F(Pause, ALostFocusPausesAndWaitsForP) {
    recording::log.focus_lost = true;
    int last = 0;
    const bool end = between_ticks([&](int n) {
        last = n;
        if (n == 200) key[KEY_P] = 1;
    });
    EXPECT_FALSE(end);
    EXPECT_EQ(last, 200) << "no key but P ends the pause";
    EXPECT_FALSE(recording::log.focus_lost);
}

}  // namespace
