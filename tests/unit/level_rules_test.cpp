// level_rules_test.cpp -- the rules under level/: the per-type enemy arrays, the cell classes, cell geometry, the play ramp
#include "level/cells.h"
#include "level/enemy_types.h"
#include "level/geometry.h"
#include "level/play_palette.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The per-type arrays as the game has always indexed them; a mistyped row shows here.
TEST(EnemyTable, ItsColumnsAreThePerTypeArrays) {
    // Comparing whole std::array values checks every entry, and each expected literal has a fixed
    // length, so a table whose length changed would no longer compile against it.
    EXPECT_EQ(level::nme2, (std::array<int32_t, 14>{59, 64, 68, 74, 78, 82, 93, 96, 102, 109, 112, 116, 119, 130}));
    EXPECT_EQ(level::nme3, (std::array<int32_t, 14>{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(level::nme4, (std::array<int32_t, 14>{2, 2, 6, 2, 2, 2, 3, 2, 3, 0, 9, 10, -3, 11}));
    EXPECT_EQ(level::nfr, (std::array<int32_t, 14>{5, 5, 0, 5, 5, 4, 3, 6, 7, 4, 4, 3, 3, 5}));
    EXPECT_EQ(level::ndly2, (std::array<int32_t, 14>{5, 8, 0, 8, 8, 18, 18, 8, 15, 18, 8, 18, 20, 8}));
    EXPECT_EQ(level::nastydim, (std::array<int32_t, 28>{16, 16, 30, 30, 44, 26, 30, 30, 30, 30, 16, 20, 30, 30,
                                                        53, 25, 40, 30, 43, 37, 65, 40, 28, 23, 43, 20, 30, 30}));
    EXPECT_EQ(level::nmve, (std::array<int32_t, 98>{
                               59,  60,  61,  62,  63,  0,   0,   66,  67,  66,  65,  64,  0,   0,   0,   0,   0,
                               0,   0,   0,   0,   76,  77,  76,  75,  74,  0,   0,   80,  81,  80,  79,  78,  0,
                               0,   82,  83,  84,  85,  0,   0,   0,   93,  94,  95,  0,   0,   0,   0,   97,  98,
                               99,  100, 99,  98,  0,   102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 110, 0,
                               0,   0,   112, 113, 114, 115, 0,   0,   0,   117, 118, 116, 0,   0,   0,   0,   121,
                               120, 119, 0,   0,   0,   0,   136, 137, 136, 135, 134, 0,   0}));
    // Frames past a type's count are never shown, and are 0.
    for (const level::EnemyType& t : level::enemy_table)
        for (int k = t.frame_count; k < level::max_enemy_frames; ++k) EXPECT_EQ(t.frames[k], 0) << "sprite " << t.sprite;
}

// The codes sit on both sides of each boundary: 174 has no class while 175 is ground, 188/189 and
// 191/192 switch solid off and on, and 437 to 440 bracket the two exit codes.
TEST(CellClasses, EachCodeHasItsClasses) {
    const struct {
        int code;
        bool ground, solid, water, hazard, exit;
    } cases[] = {
        {-1, false, false, false, false, false},   {41, false, false, false, false, false},
        {150, false, false, false, false, false},  {174, false, false, false, false, false},
        {175, true, true, false, false, false},    {188, true, true, false, false, false},
        {189, true, false, false, false, false},   {191, true, false, false, false, false},
        {192, true, true, false, false, false},    {183, true, true, false, true, false},
        {273, true, true, true, false, false},     {274, true, true, true, false, false},
        {285, true, true, false, true, false},    {316, true, true, false, true, false},
        {318, true, true, false, true, false},     {319, true, false, false, false, false},
        {437, true, false, false, false, false},   {438, true, true, false, false, true},
        {439, true, true, false, false, true},     {440, true, false, false, false, false},
        {495, true, false, false, false, false},   {510, true, true, false, false, false},
    };
    // SCOPED_TRACE puts the code into every failure message raised inside the loop, so a failing
    // row is named.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(level::is_ground(c.code), c.ground);
        EXPECT_EQ(level::is_solid(c.code), c.solid);
        EXPECT_EQ(level::is_water(c.code), c.water);
        EXPECT_EQ(level::is_hazard(c.code), c.hazard);
        // is_deadly must hold exactly when a code is water or hazard; 273 reaches it through
        // water, 183 through hazard.
        EXPECT_EQ(level::is_deadly(c.code), c.water || c.hazard);
        EXPECT_EQ(level::is_exit(c.code), c.exit);
    }
}

// Only (0, 0) to (99, 99) lie on the map; a coordinate below 0 or above 99 on either axis, even
// with the other in range, must give level::empty rather than another word of the image.
TEST(CellClasses, CellsOffTheMapReadAsEmpty) {
    level::Image image = level::new_image();
    image[level::cell_word(0, 0)] = 196;
    image[level::cell_word(99, 99)] = 197;
    EXPECT_EQ(level::cell_at(image, 0, 0), 196);
    EXPECT_EQ(level::cell_at(image, 99, 99), 197);
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {100, 99}, {99, 100}, {-5, 200}})
        EXPECT_EQ(level::cell_at(image, x, y), level::empty) << x << ", " << y;
}

// A step of up to a cell less a pixel either way, from any offset, lands on the same pixel, offset in 0..15.
TEST(CellGeometry, CarryKeepsThePixelAndTheOffsetInItsCell) {
    // Each case checks the carried cell and offset, then that to_pixel is unchanged, so a carry
    // may never move the point; {5, -1} becomes {4, 15}, one cell back at its last pixel.
    const struct {
        int32_t cell, offset, want_cell, want_offset;
    } cases[] = {
        {5, 0, 5, 0},   {5, 15, 5, 15},  {5, 16, 6, 0},  {5, 17, 6, 1},  {5, 30, 6, 14},
        {5, -1, 4, 15}, {5, -2, 4, 14},  {5, -15, 4, 1}, {0, -2, -1, 14}, {99, 16, 100, 0},
    };
    for (const auto& c : cases) {
        int32_t cell = c.cell, offset = c.offset;
        level::carry(cell, offset);
        EXPECT_EQ(cell, c.want_cell) << c.cell << " + " << c.offset;
        EXPECT_EQ(offset, c.want_offset) << c.cell << " + " << c.offset;
        EXPECT_EQ(level::to_pixel(cell, offset), level::to_pixel(c.cell, c.offset));
    }
}

// The expected pixels fit cell times 16 plus offset, counted from the optional third argument as
// the first cell shown: 3 × 16 + 5 = 53, (23 − 20) × 16 + 7 = 55, and a cell left of it gives a
// negative pixel, (19 − 20) × 16 + 15 = −1.
TEST(CellGeometry, PixelsCountFromTheFirstCellShown) {
    EXPECT_EQ(level::to_pixel(0, 0), 0);
    EXPECT_EQ(level::to_pixel(3, 5), 53);
    EXPECT_EQ(level::to_pixel(23, 7, 20), 55);
    EXPECT_EQ(level::to_pixel(19, 15, 20), -1);
    EXPECT_EQ(level::playfield_w, 352);
    EXPECT_EQ(level::playfield_h, 232);
    EXPECT_EQ(level::backdrop_w, 800);
    EXPECT_EQ(level::backdrop_h, 232);
}

// in_ramp holds from 192 through 254, which is 63 indexes, matching ramp_size; 191 and 255 sit
// just outside, and blue falls from 63 at ramp_first to 1 at ramp_last.
TEST(PlayPalette, TheRampRunsFromFullBlueDown) {
    EXPECT_EQ(level::ramp_size, 63);
    EXPECT_EQ(level::ramp_blue(level::ramp_first), 63);
    EXPECT_EQ(level::ramp_blue(level::ramp_last), 1);
    EXPECT_FALSE(level::in_ramp(191));
    EXPECT_TRUE(level::in_ramp(192));
    EXPECT_TRUE(level::in_ramp(254));
    EXPECT_FALSE(level::in_ramp(255));
}

}  // namespace
