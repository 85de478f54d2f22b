// level_animate_test.cpp -- a route drawn as a GIF: one frame per K ticks and K sequence pictures, scaled, as shown in play
#include "animate.h"
#include "route.h"

#include "game/platform_headless.h"
#include "game/sim.h"
#include "game/state.h"
#include "game/the_game.h"
#include "level/geometry.h"
#include "level/level_file.h"
#include "level/play_palette.h"
#include "tests/support/allegro_env.h"
#include "tests/support/temp_files.h"
#include "tools/picture/gif_file.h"

#include <gtest/gtest.h>


#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace sim = game::sim;

constexpr int exit_pictures = 342;  // the level-exit sequence, one picture a retrace

int frames_for(int n, int every) { return (n + every - 1) / every; }

class Animate : public ::testing::Test {
protected:
    DATAFILE* data = nullptr;
    level::Image image{};
    std::vector<lvtool::Keys> route;
    test_files::TempFolder folder{"level_animate"};
    std::string path = folder.file("route.gif");

    void SetUp() override {
        data = test_env::start();
        sim::open(data);
        // The exit loads the next level from the current folder, as in the game.
        std::filesystem::current_path(RUN_DIR);
        ASSERT_TRUE(level::read_file("level1.lvx", image).ok);
        const std::string text = test_files::read_text(std::string(LEVELS_DIR) + "/level1.route");
        std::string error;
        ASSERT_TRUE(lvtool::parse_route(text, "level1.route", route, error)) << error;
    }
    void TearDown() override { game::headless::reset(); }
};

// Played as another level, the route shows that level's backdrop: the game knows it as that level.
TEST_F(Animate, ARouteIsPlayedAsTheLevelItIsToldItIs) {
    const std::vector<lvtool::Keys> start(route.begin(), route.begin() + 10);
    for (int number : {1, 2, 3}) {
        const lvtool::Animation a = lvtool::animate_route(image, start, data, {1, 5, number}, path);
        EXPECT_EQ(a.outcome, lvtool::Outcome::playing);
        EXPECT_EQ(game::play.game.curlev, number);
    }
}

TEST_F(Animate, TheStartOfARouteScaledWithoutSmoothing) {
    constexpr int ticks = 41, every = 4, scale = 2;
    const std::vector<lvtool::Keys> start(route.begin(), route.begin() + ticks);
    const lvtool::Animation a = lvtool::animate_route(image, start, data, {scale, every}, path);
    EXPECT_EQ(a.ticks, ticks);
    EXPECT_EQ(a.outcome, lvtool::Outcome::playing);
    EXPECT_EQ(a.centiseconds, 62);  // 41 ticks of 15 ms

    const picture::GifPictures gif = picture::decode_gif(path);
    EXPECT_EQ(gif.width, level::view_w * scale);
    EXPECT_EQ(gif.height, level::view_h * scale);
    EXPECT_TRUE(gif.loops);
    // One frame per K ticks, the first tick's included: the enemies and the water move all the time,
    // so no two frames are the same picture (those would merge).
    EXPECT_EQ(int(gif.frames.size()), frames_for(ticks, every));
    EXPECT_EQ(a.frames, int(gif.frames.size()));

    // The first frame is the picture of the first tick, each pixel a 2 x 2 square of its colour.
    sim::start(image, 1);
    sim::step(route[0]);
    const std::vector<uint8_t>& first = gif.frames[0];
    for (int y = 0; y < level::view_h; ++y)
        for (int x = 0; x < level::view_w; ++x) {
            const uint8_t want = static_cast<uint8_t>(screen->line[y][x]);
            for (int d = 0; d < 4; ++d) {
                const std::size_t at = std::size_t(2 * y + d / 2) * std::size_t(gif.width) + std::size_t(2 * x + d % 2);
                ASSERT_EQ(first[at], want) << "at (" << x << ", " << y << ")";
            }
        }
}

TEST_F(Animate, PlayedAsAnotherLevelItShowsThatLevelsBackdrop) {
    // The same start played as levels 1 and 3: the same map and hero over different backdrops, and
    // the first frame of each is the game's own picture of that level.
    const std::vector<lvtool::Keys> start(route.begin(), route.begin() + 2);
    std::vector<std::vector<uint8_t>> first;
    for (int as : {1, 3}) {
        lvtool::animate_route(image, start, data, {1, 1, as}, path);
        first.push_back(picture::decode_gif(path).frames.at(0));
        sim::start(image, as);
        sim::step(start[0]);
        for (int y = 0; y < level::view_h; ++y)
            for (int x = 0; x < level::view_w; ++x)
                ASSERT_EQ(first.back()[std::size_t(y) * level::view_w + std::size_t(x)], screen->line[y][x]) << "as level " << as;
    }
    EXPECT_NE(first[0], first[1]);
}

TEST_F(Animate, AWholeRouteEndsWithTheBonusSequence) {
    constexpr int every = 3;
    const lvtool::Animation a = lvtool::animate_route(image, route, data, {1, every}, path);
    EXPECT_EQ(a.outcome, lvtool::Outcome::exit);
    EXPECT_EQ(a.ticks, int(route.size()));
    // The ticks at 15 ms and the sequence at 70 pictures a second, to the hundredth.
    EXPECT_EQ(a.centiseconds, int((route.size() * 15 + exit_pictures * 1000 / 70 + 5) / 10));

    const picture::GifPictures gif = picture::decode_gif(path);
    EXPECT_EQ(gif.width, level::view_w);
    EXPECT_EQ(gif.height, level::view_h);
    EXPECT_EQ(int(gif.frames.size()), a.frames);
    // A long route has stretches where nothing in view moves (the hero waits out of sight of every
    // enemy and of the water), whose frames merge; the delays above still add up to the whole time.
    EXPECT_LE(a.frames, frames_for(int(route.size()), every) + frames_for(exit_pictures, every));
    EXPECT_GT(a.frames, frames_for(exit_pictures, every) + frames_for(int(route.size()), every) / 2);
    int total = 0;
    for (int d : gif.delays_cs) total += d;
    EXPECT_EQ(total, a.centiseconds);
    // The last picture is the sequence's: the bonus text over black, top left, in the play palette.
    const std::vector<uint8_t>& last = gif.frames.back();
    EXPECT_EQ(last[std::size_t(level::view_h - 1) * level::view_w], 0);
    const picture::Rgb8 text = gif.palette[level::text_colour];
    EXPECT_NE(text.r + text.g + text.b, 0);
    bool text_shown = false;
    for (int y = 0; y < 20 && !text_shown; ++y)
        for (int x = 0; x < 100 && !text_shown; ++x) text_shown = last[std::size_t(y) * level::view_w + std::size_t(x)] == level::text_colour;
    EXPECT_TRUE(text_shown);
}

}  // namespace
