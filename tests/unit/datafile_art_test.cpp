// datafile_art_test.cpp -- the built pictures read the way play needs: enemies facing, water, the backdrop's join
#include "level/catalogue.h"
#include "tests/unit/built_datafile.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

namespace obj = level::obj;
using built::BuiltDatafile;
using built::ink_rows;

// How far the weight of a picture's drawn pixels in rows `top`..`bottom` lies from the middle of all
// its drawn columns: below 0 to the left, above 0 to the right.
double lean(BITMAP* b, int top, int bottom) {
    int lo = b->w, hi = -1, n = 0;
    double sum = 0;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x)
            if (getpixel(b, x, y) != 0) {
                lo = std::min(lo, x), hi = std::max(hi, x);
                if (y >= top && y <= bottom) sum += x, ++n;
            }
    return n ? sum / n - (lo + hi) / 2.0 : 0;
}

TEST_F(BuiltDatafile, EnemyPicturesFaceLeftAsStored) {
    // The club kills a hero facing right meets an enemy drawn as stored, and one facing left meets a
    // mirrored one: face to face only if every stored enemy picture looks left, its weight ahead.
    std::vector<int> frames = {obj::type2_enemy};
    for (int i = obj::enemy_first; i <= obj::enemy_last; ++i) frames.push_back(i);
    for (int f : frames) {
        BITMAP* b = bmp(f);
        const std::vector<int> rows = ink_rows(b);
        ASSERT_FALSE(rows.empty()) << "enemy picture " << f;
        // The whole body leans ahead, or the upper half does, where the head is.
        const double body = lean(b, 0, b->h), head = lean(b, rows.front(), (rows.front() + rows.back()) / 2);
        EXPECT_TRUE(body < -0.5 || head < -1.0) << "enemy picture " << f << ": body leans " << body << ", head " << head;
    }
}

TEST_F(BuiltDatafile, WaterFramesFillTheirCellEdgeToEdge) {
    // Drawn masked, a transparent pixel would let the sky through a pool, however deep.
    for (int f : {obj::water_a, obj::water_b}) {
        int holes = 0;
        for (int y = 0; y < bmp(f)->h; ++y)
            for (int x = 0; x < bmp(f)->w; ++x) holes += getpixel(bmp(f), x, y) == 0;
        EXPECT_EQ(holes, 0) << "water frame " << f;
    }
}

}  // namespace
