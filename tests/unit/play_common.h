// play_common.h -- the base of the play tests: a headless game on stand-in pictures, sounds recorded
#pragma once

#include "game/input.h"
#include "game/sim.h"
#include "game/state.h"
#include "game/the_game.h"
#include "level/geometry.h"
#include "level/play_palette.h"
#include "tests/support/play_fixture.h"
#include "tests/support/recording_platform.h"

#include <gtest/gtest.h>

#include <vector>

class Play : public ::testing::Test {
protected:
    void SetUp() override {
        play_test::open_headless();
        game::recording::reset();
        fresh_input();
    }
    void TearDown() override {
        game::recording::reset();
        fresh_input();
    }

    // No key down, and the input layer as it starts: the default keys, no pads.
    static void fresh_input() {
        clear_keys();
        game::program.controls = game::input::Controls{};
    }
    static void clear_keys() {
        for (int k = 0; k < KEY_MAX; ++k) key[k] = 0;
    }

    // Starts a new game on the fixture and forgets the sounds of the start.
    static void start(const play_test::Fixture& f) {
        game::sim::start(f.image);
        game::recording::reset();
    }
    static const std::vector<int>& samples() { return game::recording::log.samples; }
    static void hold(bool s, bool d, bool space, bool m) {
        key[KEY_S] = s;
        key[KEY_D] = d;
        key[KEY_SPACE] = space;
        key[KEY_M] = m;
        game::input::take_tick_keys(game::play);  // through the input layer, as the game reads them each tick
    }
    // Puts the hero at playfield position (px, py) of the current camera.
    static void place_hero(int px, int py) {
        game::play.game.hero.x = game::play.level.lxoff + px / level::cell_px;
        game::play.game.hero.xo = px % level::cell_px;
        game::play.game.hero.y = game::play.level.lyoff + py / level::cell_px;
        game::play.game.hero.yo = py % level::cell_px;
    }
};
