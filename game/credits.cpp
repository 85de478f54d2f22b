// credits.cpp -- the credits screen: three lines of text over a fire kept in the screen's own pixels
#include "game/credits.h"

#include "game/input.h"
#include "game/platform.h"
#include "game/state.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace game {

namespace {

// Heat 0..191 runs black, red, yellow, white; everything hotter is white.
void fire_palette(PALETTE pal) {
    // Each band of 64 colours raises one channel, 0..63, over the channels already full. For
    // example, colour 100 is (63, 36, 0): red full and green at 36.
    for (int c = 0; c < PAL_SIZE; ++c) {
        unsigned char r = 63, g = 63, b = 63;
        if (c < 64) {
            r = static_cast<unsigned char>(c);
            g = b = 0;
        } else if (c < 128) {
            g = static_cast<unsigned char>(c - 64);
            b = 0;
        } else if (c < 192) {
            b = static_cast<unsigned char>(c - 128);
        }
        pal[c] = RGB{r, g, b, 0};
    }
}

// Held to the buffers' size, so no row copy runs past 320 bytes.
int screen_width() { return std::min(screen->w, fire_width); }

}  // namespace

// One correction is enough while the step is smaller than the width. For example, column 318 with
// step +4 at width 320 gives 322, which wraps to 2.
int move_hotspot(int column, int step, int width) {
    column += step;
    if (column < 0)
        column += width;
    else if (column >= width)
        column -= width;
    return column;
}

void fire_bottom_row(std::array<uint8_t, fire_width>& row, int width) {
    row.fill(0);
    for (int& h : hotspot) {
        // Heat falls off linearly: 20 at the hot spot, 15 five columns away. Overlapping spots add
        // up. Near the edges the triangle is cut off, not wrapped.
        for (int c = std::max(h - 20, 0); c <= std::min(h + 19, width - 1); ++c) {
            const int value = row[c] + 20 - std::abs(h - c);
            row[c] = static_cast<uint8_t>(std::min(value, fire_max_heat));
        }
        // random() & 7 gives 0..7, so the step is -3..+4 and the spots drift slowly to the right.
        h = move_hotspot(h, static_cast<int>(random() & 7) - 3, width);
    }
}

void draw_bottom_line_of_fire() {
    std::array<uint8_t, fire_width> row;
    const int width = screen_width();
    fire_bottom_row(row, width);
    // The heat is used directly as the colour index, which the fire palette turns into its shade.
    for (int c = 0; c < width; ++c) putpixel(screen, c, screen->h - 1, row[c]);
}

void cool_fire() {
    std::array<uint8_t, fire_width> row;
    const int width = screen_width();
    // Rows run top down, so row r reads row r+1 before that row is overwritten. The fire moves up
    // one row per frame and fades by one each row.
    for (int r = fire_top; r < screen->h - 1; ++r) {
        const uintptr_t from = bmp_read_line(screen, r + 1);
        std::memcpy(row.data(), reinterpret_cast<const void*>(from), static_cast<std::size_t>(width));
        for (int c = 0; c < width; ++c)
            if (row[c] != 0) --row[c];
        const uintptr_t to = bmp_write_line(screen, r);
        std::memcpy(reinterpret_cast<void*>(to), row.data(), static_cast<std::size_t>(width));
    }
    // Ends the line access that bmp_write_line began.
    bmp_unwrite_line(screen);
}

void credits() {
    const int width = screen_width();
    // Hot spots start at random columns inside the drawn width.
    for (int& h : hotspot) h = static_cast<int>(random() % width);
    PALETTE pal;
    fire_palette(pal);
    game_edge::set_palette(pal);
    clear_to_color(screen, 0);
    FONT* f = static_cast<FONT*>(program.data[level::obj::font_large].dat);
    // In the fire palette, colours 38, 44 and 46 are dark-to-mid reds: 38 is (38, 0, 0).
    textout_ex(screen, f, "Design & Coding = Brannoc", 0, 0, 38, 0);
    textout_ex(screen, f, "Graphics = Gorwick", 0, 20, 44, 0);
    textout_ex(screen, f, "Allegro Library = Turlow", 0, 40, 46, 0);
    game_edge::set_volume(255, 255);
    game_edge::play_music(level::obj::credits_music);
    clear_keybuf();
    // Each frame adds a new bottom row, then cooling lifts the whole fire by one row.
    while (!input::now().quit) {  // Esc, or the pad's Back
        draw_bottom_line_of_fire();
        cool_fire();
        // One fire frame per retrace, like the title, rather than as fast as the machine runs.
        game_edge::wait_retrace();
    }
}

}  // namespace game
