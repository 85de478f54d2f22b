// play_common.h -- the base of the play tests: a headless game on stand-in pictures, sounds recorded
#pragma once

#include "game/sim.h"
#include "game/state.h"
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
    }
    void TearDown() override { game::recording::reset(); }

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
    }
    // Puts the hero at playfield position (px, py) of the current camera.
    static void place_hero(int px, int py) {
        game::play.game.hero.x = game::play.level.lxoff + px / level::cell_px;
        game::play.game.hero.xo = px % level::cell_px;
        game::play.game.hero.y = game::play.level.lyoff + py / level::cell_px;
        game::play.game.hero.yo = py % level::cell_px;
    }
};
