// picture_test.cpp -- the tools' picture files: PNG written and read back through libpng
#include "tools/picture/gif_file.h"
#include "tools/picture/png_file.h"
#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(Png, KeepsTheSizeAndEveryPixel) {
    picture::Rgb8Image img(3, 2, 9, 8, 7);
    img.put(2, 1, 200, 100, 50);
    img.put(5, 5, 1, 1, 1);  // outside: ignored
    const std::vector<uint8_t> png = picture::encode_png(img);
    const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    ASSERT_GT(png.size(), signature.size());
    EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8), signature);

    const picture::Rgb8Image back = picture::decode_png(png);
    EXPECT_EQ(back.w, 3);
    EXPECT_EQ(back.h, 2);
    EXPECT_EQ(back.rgb, img.rgb);
}

TEST(Png, RefusesBytesThatAreNoPicture) {
    const std::vector<uint8_t> junk = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_THROW(picture::decode_png(junk), std::runtime_error);
    picture::Rgb8Image empty(0, 0);
    EXPECT_THROW(picture::encode_png(empty), std::runtime_error);
}

// A GIF in a folder of its own, removed at the end.
class Gif : public ::testing::Test {
protected:
    test_files::TempFolder folder{"picture_test"};
    std::string path = folder.file("picture.gif");
};

picture::Palette256 grey_ramp() {
    picture::Palette256 p;
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = {uint8_t(i), uint8_t(i), uint8_t(255 - i)};
    return p;
}

TEST_F(Gif, ViewersShowEveryFrameAsGivenForItsTimeAndLoop) {
    constexpr int w = 5, h = 3;
    // A first frame; a change of two pixels, around which the unchanged ones must show through; a
    // repeat, which only lengthens the frame before; and a change of every pixel.
    std::vector<uint8_t> a(w * h), b, c(w * h);
    for (int i = 0; i < w * h; ++i) a[std::size_t(i)] = uint8_t(i * 17);
    b = a;
    b[7] = 3;
    b[8] = a[0];  // the index the first frame also shows elsewhere
    for (int i = 0; i < w * h; ++i) c[std::size_t(i)] = uint8_t(255 - i);
    {
        picture::GifAnimation gif(path, w, h, grey_ramp());
        gif.add_frame(a, 4);
        gif.add_frame(b, 5);
        gif.add_frame(b, 6);
        gif.add_frame(c, 7);
        gif.close();
        EXPECT_EQ(gif.frames_written(), 3);
    }
    const picture::GifPictures back = picture::decode_gif(path);
    EXPECT_EQ(back.width, w);
    EXPECT_EQ(back.height, h);
    EXPECT_TRUE(back.loops);
    EXPECT_EQ(back.palette[200].r, 200);
    EXPECT_EQ(back.palette[200].b, 55);
    ASSERT_EQ(back.frames.size(), 3u);
    EXPECT_EQ(back.frames[0], a);
    EXPECT_EQ(back.frames[1], b);
    EXPECT_EQ(back.frames[2], c);
    EXPECT_EQ(back.delays_cs, (std::vector<int>{4, 11, 7}));
}

TEST_F(Gif, ChangesWithEveryColourInUseStillComeThrough) {
    // 256 pixels, each colour once: no index is free to stand for an unchanged pixel.
    constexpr int w = 16, h = 16;
    std::vector<uint8_t> a(w * h, 0), b(w * h);
    for (int i = 0; i < w * h; ++i) b[std::size_t(i)] = uint8_t(i);
    {
        picture::GifAnimation gif(path, w, h, grey_ramp());
        gif.add_frame(a, 2);
        gif.add_frame(b, 2);
    }  // closed by the destructor
    const picture::GifPictures back = picture::decode_gif(path);
    ASSERT_EQ(back.frames.size(), 2u);
    EXPECT_EQ(back.frames[0], a);
    EXPECT_EQ(back.frames[1], b);
}

TEST_F(Gif, RefusesWhatCannotBeWritten) {
    EXPECT_THROW(picture::GifAnimation("/nonexistent-folder/x.gif", 4, 4, grey_ramp()), std::runtime_error);
    EXPECT_THROW(picture::GifAnimation(path, 0, 4, grey_ramp()), std::runtime_error);
    picture::GifAnimation gif(path, 4, 4, grey_ramp());
    const std::vector<uint8_t> wrong(15, 0);
    EXPECT_THROW(gif.add_frame(wrong, 2), std::runtime_error);
    EXPECT_THROW(picture::decode_gif("/nonexistent-folder/x.gif"), std::runtime_error);
}

}  // namespace
