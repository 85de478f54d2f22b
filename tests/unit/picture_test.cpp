// picture_test.cpp -- the tools' picture files: PNG written and read back through libpng
#include "tools/picture/png_file.h"

#include <gtest/gtest.h>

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

}  // namespace
