// mkdat_art_test.cpp -- the builder's text pixel art and its solid tile shapes
#include "tools/mkdat/pixelart.h"
#include "tools/mkdat/tiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Writes `text` to a fresh file and returns its path.
std::string temp_file(const std::string& text) {
    // mkstemp replaces the trailing XXXXXX in name with a unique suffix and opens the file; fdopen
    // takes over that descriptor and fclose closes it.
    char name[] = "/tmp/mkdat_art_XXXXXX";
    const int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    std::FILE* f = fdopen(fd, "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
    return name;
}

mkdat::Colours two_families() {
    // Gold covers entries 10 to 25, grey 40 to 55, and ink is entry 7; the file is removed once
    // read.
    const std::string path = temp_file("ramp gold 10 25 0 0 0 63 63 0\nramp grey 40 55 0 0 0 63 63 63\ncolour ink 7 1 2 3\n");
    mkdat::Colours c = mkdat::read_palette(path);
    std::remove(path.c_str());
    return c;
}

TEST(PixelArt, LettersBecomeTheirPaletteEntriesAndCopiesSwapFamilies) {
    const mkdat::Colours c = two_families();
    const std::string path = temp_file(
        "legend o=ink\n"
        "sprite 5\n"
        "legend d=gold:0 l=gold:15\n"
        "# a comment inside a picture\n"
        "od.\n"
        ".lo\n"
        "\n"
        "copy 6 5 gold=grey\n");
    const mkdat::PixelFile file = mkdat::read_pixel_file(path);
    std::remove(path.c_str());
    // Picture 6 is picture 5 with gold swapped for grey: gold:0 gives 10 in picture 5 and 40 in
    // picture 6, gold:15 gives 25 and 55, ink stays 7, and '.' is 0 in both without a legend
    // entry; the legend given before sprite 5 still applies, and the comment and blank line add no
    // row, so each picture is 3 by 2.
    const mkdat::Canvas a = mkdat::render_pixels(file, "5", c), b = mkdat::render_pixels(file, "6", c);
    ASSERT_EQ(a.w(), 3);
    ASSERT_EQ(a.h(), 2);
    const struct {
        int x, y, first, copy;
    } cases[] = {{0, 0, 7, 7}, {1, 0, 10, 40}, {2, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 25, 55}, {2, 1, 7, 7}};
    for (const auto& k : cases) {
        EXPECT_EQ(a.get(k.x, k.y), k.first) << k.x << "," << k.y;
        EXPECT_EQ(b.get(k.x, k.y), k.copy) << k.x << "," << k.y;
    }
}

// Each fault must appear in the thrown message as the file's path followed by the offending line's
// number, such as ":4:" for the second sprite a.
TEST(PixelArt, FaultsNameTheirLine) {
    const mkdat::Colours c = two_families();
    const struct {
        const char* text;
        const char* where;
    } cases[] = {
        {"sprite a\nlegend o=ink\noo\nooo\n", ":4:"},       // a row wider than the first
        {"oo\n", ":1:"},                                  // a row outside any picture
        {"sprite a\nlegend o=ink\noo\nsprite a\n", ":4:"},  // a picture drawn twice
        {"copy b a\n", ":1:"},                            // a copy of nothing
    };
    for (const auto& k : cases) {
        const std::string path = temp_file(k.text);
        try {
            mkdat::read_pixel_file(path);
            ADD_FAILURE() << "accepted: " << k.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(path + k.where), std::string::npos) << e.what();
        }
        std::remove(path.c_str());
    }
    // Reading accepts a letter no legend defines; only render_pixels throws, and it also throws
    // for a picture the file never draws.
    const std::string path = temp_file("sprite a\nox\n");  // 'x' is in no legend: found when painted
    const mkdat::PixelFile file = mkdat::read_pixel_file(path);
    std::remove(path.c_str());
    EXPECT_THROW(mkdat::render_pixels(file, "a", c), std::runtime_error);
    EXPECT_THROW(mkdat::render_pixels(file, "b", c), std::runtime_error);
}

// Each case gives the sides a shape name leaves open: "one" all four, "c" and "c4" none, "pt" all
// but the bottom; "itr" sets in_tr with top closed, and unknown names throw.
TEST(SolidTiles, EachShapeIsOpenOnTheSidesItsNameSays) {
    const struct {
        const char* shape;
        bool top, bottom, left, right;
    } cases[] = {{"tl", 1, 0, 1, 0}, {"t", 1, 0, 0, 0}, {"br", 0, 1, 0, 1}, {"c", 0, 0, 0, 0},  {"pm", 0, 0, 1, 1},
                 {"hm", 1, 1, 0, 0}, {"one", 1, 1, 1, 1}, {"pt", 1, 0, 1, 1}, {"hr", 1, 1, 0, 1}, {"c4", 0, 0, 0, 0}};
    for (const auto& k : cases) {
        const mkdat::Exposure e = mkdat::shape_exposure(k.shape);
        EXPECT_EQ(e.top, k.top) << k.shape;
        EXPECT_EQ(e.bottom, k.bottom) << k.shape;
        EXPECT_EQ(e.left, k.left) << k.shape;
        EXPECT_EQ(e.right, k.right) << k.shape;
    }
    EXPECT_TRUE(mkdat::shape_exposure("itr").in_tr);
    EXPECT_FALSE(mkdat::shape_exposure("itr").top);
    EXPECT_THROW(mkdat::shape_exposure("c9"), std::runtime_error);
    EXPECT_THROW(mkdat::shape_exposure("middle"), std::runtime_error);
}

}  // namespace
