// level_backdrop_test.cpp -- each level's backdrop: the picture drawn for it, with or without the optional ones, and the sky it shows along its route
#include "route.h"

#include "game/platform_headless.h"
#include "game/playfield.h"
#include "game/sim.h"
#include "game/the_game.h"
#include "level/catalogue.h"
#include "level/geometry.h"
#include "level/level_file.h"
#include "level/play_palette.h"
#include "tests/support/allegro_env.h"
#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace sim = game::sim;

constexpr int ticks_per_second = 1000 / 15;

// The share of the shown picture in the blue sky ramp, in per cent.
double sky_share(BITMAP* shown) {
    int sky = 0;
    for (int y = 0; y < shown->h; ++y)
        for (int x = 0; x < shown->w; ++x) sky += level::in_ramp(getpixel(shown, x, y));
    return 100.0 * sky / (shown->w * shown->h);
}

// The route of level `n` played as level `n`: the sky share of the picture shown once every second,
// up to the level exit.
std::vector<double> shares_along_route(int n) {
    level::Image image;
    EXPECT_TRUE(level::read_file(("level" + std::to_string(n) + ".lvx").c_str(), image).ok);
    const std::string path = std::string(LEVELS_DIR) + "/level" + std::to_string(n) + ".route";
    std::vector<lvtool::Keys> keys;
    std::string error;
    EXPECT_TRUE(lvtool::parse_route(test_files::read_text(path), path, keys, error)) << error;
    std::vector<double> shares;
    game::headless::reset();
    sim::start(image, n);
    for (std::size_t t = 0; t < keys.size(); ++t) {
        if (!sim::step(keys[t]) || game::headless::log.retraces > 0) break;  // the exit sequence is no play
        game::headless::log.samples.clear();
        if ((t + 1) % ticks_per_second == 0) shares.push_back(sky_share(screen));
    }
    return shares;
}

// The backdrop bitmap as the backdrop step must leave it: the blue bands, then `picture` drawn masked
// by the library itself at row `top`.
std::vector<uint8_t> expected_backdrop(BITMAP* picture, int top) {
    BITMAP* b = create_bitmap(level::backdrop_w, level::backdrop_h);
    for (int y = 0; y < b->h; ++y) hline(b, 0, y, b->w - 1, level::ramp_first + (y / 4) % level::ramp_size);
    draw_sprite(b, picture, 0, top);
    std::vector<uint8_t> rows;
    for (int y = 0; y < level::view_h; ++y) rows.insert(rows.end(), b->line[y], b->line[y] + b->w);
    destroy_bitmap(b);
    return rows;
}

std::vector<uint8_t> shown_backdrop() {
    std::vector<uint8_t> rows;
    for (int y = 0; y < level::view_h; ++y) rows.insert(rows.end(), game::program.s2->line[y], game::program.s2->line[y] + level::backdrop_w);
    return rows;
}

class Backdrop : public ::testing::Test {
protected:
    DATAFILE* data = nullptr;
    void SetUp() override {
        data = test_env::start();
        sim::open(data);
        game::headless::reset();
        std::filesystem::current_path(RUN_DIR);
    }
    void TearDown() override {
        game::program.backdrop = 0;
        sim::open(data);
        game::headless::reset();
    }
    BITMAP* picture(int index) const { return static_cast<BITMAP*>(data[index].dat); }
    // The meadow where the level shows it: at row 14, as the game has always drawn it.
    std::vector<uint8_t> meadow() const { return expected_backdrop(picture(level::obj::backdrop), 14); }
    std::vector<uint8_t> own(int index) const { return expected_backdrop(picture(index), level::view_h - picture(index)->h); }
};

TEST_F(Backdrop, EachLevelShowsTheSkyItsPlaceHas) {
    // Level 1 is out in the open; level 2 is inside a mountain, with a far glimpse of sky at most;
    // level 3 is inside a castle, whose windows show some. The limits hold for the route's average and,
    // with a margin for the odd view through a shaft or a hall's windows, at every second of it.
    const struct {
        int level;
        double least_average, most_average, most_at_once;
    } cases[] = {{1, 25, 100, 100}, {2, 0, 10, 20}, {3, 0, 25, 40}};
    for (const auto& c : cases) {
        const std::vector<double> shares = shares_along_route(c.level);
        ASSERT_GE(shares.size(), 35u) << "level " << c.level;
        double sum = 0;
        for (double s : shares) sum += s;
        const double average = sum / double(shares.size());
        std::printf("level %d sky share: at 5/15/25/35 s %.1f/%.1f/%.1f/%.1f %%, average %.1f %%, most %.1f %%\n", c.level,
                    shares[4], shares[14], shares[24], shares[34], average, *std::max_element(shares.begin(), shares.end()));
        EXPECT_GE(average, c.least_average) << "level " << c.level;
        EXPECT_LE(average, c.most_average) << "level " << c.level;
        for (std::size_t i = 0; i < shares.size(); ++i)
            EXPECT_LE(shares[i], c.most_at_once) << "level " << c.level << " at " << i + 1 << " s";
    }
}

TEST_F(Backdrop, EachLevelShowsItsOwnPictureAndTheOptionOneForAll) {
    const struct {
        int level, option;
        int shows;
    } cases[] = {{1, 0, level::obj::backdrop},        {2, 0, level::obj::backdrop_level2}, {3, 0, level::obj::backdrop_level3},
                 {1, 2, level::obj::backdrop_level2}, {3, 1, level::obj::backdrop},        {2, 3, level::obj::backdrop_level3}};
    for (const auto& c : cases) {
        game::program.backdrop = c.option;
        game::play.game.curlev = c.level;
        game::gen_backdrop(game::play);
        const bool meadow_shown = c.shows == level::obj::backdrop;
        EXPECT_TRUE(shown_backdrop() == (meadow_shown ? meadow() : own(c.shows)))
            << "level " << c.level << " with --backdrop " << c.option << " should show object " << c.shows;
    }
}

TEST_F(Backdrop, ADataFileWithoutThemShowsTheMeadowBehindEveryLevelAndPlaysTheSame) {
    level::Image image;
    ASSERT_TRUE(level::read_file("level2.lvx", image).ok);
    std::vector<lvtool::Keys> keys;
    std::string error;
    const std::string path = std::string(LEVELS_DIR) + "/level2.route";
    ASSERT_TRUE(lvtool::parse_route(test_files::read_text(path), path, keys, error)) << error;
    keys.resize(600);

    // The required objects only, ended where a data file from before the levels' own backdrops ends;
    // level 3's picture lies beyond the end marker, where no reader may look.
    std::vector<DATAFILE> required(data, data + level::obj::count_with_backdrops + 1);
    required[level::obj::count] = DATAFILE{nullptr, DAT_END, 0, nullptr};
    sim::Snapshot with_them{}, without_them{};
    for (DATAFILE* file : {data, required.data()}) {
        sim::open(file);
        for (int n : {2, 3}) {
            sim::start(image, n);
            EXPECT_EQ(shown_backdrop() == meadow(), file != data) << "level " << n;
            game::program.backdrop = 3;  // the option asks for a picture the file may not have
            game::gen_backdrop(game::play);
            EXPECT_EQ(shown_backdrop() == meadow(), file != data) << "level " << n << " with --backdrop 3";
            game::program.backdrop = 0;
        }
        sim::start(image, 2);
        sim::run(std::span<const uint8_t>(keys.data(), keys.size()));
        (file == data ? with_them : without_them) = sim::snapshot();
    }
    EXPECT_GT(without_them.play.game.hero.score, 0);
    EXPECT_TRUE(with_them == without_them) << "the play differs with and without the backdrops";
}

}  // namespace
