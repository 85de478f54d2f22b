// route_levels.h -- the end-to-end test levels with their stored routes, played headless: a fixture
// per level name that opens the simulation, and the reader of a level's source and route
#pragma once

#include "level_source.h"
#include "route.h"

#include "game/platform_headless.h"
#include "game/sim.h"
#include "tests/support/allegro_env.h"
#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_levels {

// A test per level of tests/e2e/levels (E2E_LEVELS_DIR), named by the parameter.
class RouteLevel : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        game::sim::open(test_env::start());
        game::headless::reset();
    }
    void TearDown() override { game::headless::reset(); }

    // The level's path without its ending: NAME.txt, NAME.route and NAME.ticks sit side by side.
    static std::string base() { return std::string(E2E_LEVELS_DIR) + "/" + GetParam(); }

    // Reads the level's source and its route; a fault says which file and why.
    static ::testing::AssertionResult read_level(level::Image& image, std::vector<lvtool::Keys>& keys) {
        std::string error;
        const std::string source = base() + ".txt", route = base() + ".route";
        if (!lvtool::parse_source(test_files::read_text(source), source, image, error))
            return ::testing::AssertionFailure() << error;
        if (!lvtool::parse_route(test_files::read_text(route), route, keys, error))
            return ::testing::AssertionFailure() << error;
        return ::testing::AssertionSuccess();
    }
};

}  // namespace test_levels
