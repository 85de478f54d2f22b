// presented_route_test.cpp -- each tick shows the picture of its own result: the pictures the next tick
// composes, one tick earlier, while the game along a stored route stays exactly as it was
#include "level_source.h"
#include "route.h"

#include "game/platform_headless.h"
#include "game/sim.h"
#include "game/state.h"
#include "game/the_game.h"
#include "game/tick.h"
#include "tests/support/allegro_env.h"
#include "tests/support/route_levels.h"
#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace game;

std::vector<uint8_t> shown() {
    std::vector<uint8_t> out;
    out.reserve(320 * 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) out.push_back(static_cast<uint8_t>(getpixel(screen, x, y)));
    return out;
}

// The keys of a tick as the simulation holds them.
void hold(uint8_t keys) {
    play.tick.keys = keys & (sim::key_s | sim::key_d | sim::key_space | sim::key_m);
    key[KEY_ESC] = (keys & sim::key_esc) != 0;
}

// What the tick's composition steps itself before drawing (the water frame, the defeat puff, which a
// kill starts): where a tick stepped them, its picture differs from the one shown a tick before.
bool composition_animated(const PlayState& before, const PlayState& composed) {
    return before.lasting.water_pointer != composed.lasting.water_pointer || !(before.game.puff == composed.game.puff);
}

class Presented : public test_levels::RouteLevel {};

TEST_P(Presented, EachTickShowsTheNextTicksPictureAndPlaysAsBefore) {
    level::Image image;
    std::vector<lvtool::Keys> keys;
    ASSERT_TRUE(read_level(image, keys));

    sim::start(image, 1);
    std::vector<uint8_t> last_shown = shown();
    PlayState last_state = play;
    std::vector<uint8_t> last_composed;
    int compared = 0, animated = 0, moved_on = 0, ticks = 0;
    for (uint8_t k : keys) {
        // The tick as the loop of ticks alone runs it, its picture taken where it copies it to the screen.
        const sim::Snapshot before = sim::snapshot();
        hold(k);
        const Pending pending = run_tick(play);
        const std::vector<uint8_t> composed = shown();
        const PlayState at_composition = play;
        run_pending(play, pending);
        sim::advance_clock(15);
        const sim::Snapshot specified = sim::snapshot();

        // The same tick as the game plays it.
        sim::restore(before);
        const bool going = sim::step(k);
        ++ticks;
        const sim::Snapshot played = sim::snapshot();
        ASSERT_TRUE(played.play == specified.play) << "state differs after tick " << ticks;
        ASSERT_EQ(played.frme, specified.frme);
        ASSERT_EQ(played.sync, specified.sync);
        ASSERT_EQ(played.tme, specified.tme);

        // What the previous tick showed is this tick's composed picture.
        if (ticks > 1) {
            if (composition_animated(last_state, at_composition)) {
                ++animated;
            } else {
                ASSERT_TRUE(last_shown == composed) << "tick " << ticks - 1 << " showed another picture than tick " << ticks << " composed";
                ++compared;
                // Showing the composed picture again would fail here wherever the picture moved on.
                if (composed != last_composed) ++moved_on;
            }
        }
        last_composed = composed;
        last_shown = shown();
        last_state = play;
        if (!going) break;
    }
    EXPECT_EQ(ticks, static_cast<int>(keys.size()));
    // The water and the puff step every few dozen ticks: nearly every picture is compared.
    EXPECT_GT(compared, 9 * (compared + animated) / 10);
    EXPECT_GT(moved_on, compared / 10);  // the routes stand still for a while, too
}

INSTANTIATE_TEST_SUITE_P(EndToEndLevels, Presented, ::testing::Values("sounds", "pickups"));

}  // namespace
