// play_fixture.cpp -- stand-in pictures for headless play tests and the level builder
#include "tests/support/play_fixture.h"

#include "game/sim.h"
#include "level/catalogue.h"
#include "level/geometry.h"
#include "tests/support/allegro_env.h"

#include <algorithm>
#include <array>

namespace play_test {

namespace {

using level::Kind;
namespace obj = level::obj;

// The one extra entry, at index obj::count, holds the DAT_END terminator.
std::array<DATAFILE, obj::count + 1> stand_in{};
PALETTE stand_in_palette;

}  // namespace

int colour_of(int index) { return 1 + index % 191; }

int width_of(int index) {
    if (index >= obj::hero_first && index <= obj::hero_last) return 20;
    if (index >= obj::enemy_first && index <= obj::enemy_last) return 24;
    if (index == obj::bonus_picture || index == obj::game_over_picture) return 60;
    if (index == obj::backdrop) return level::backdrop_w;
    // Here the title strip gets a width of 320, but height_of gives it the default 16 rows.
    if (index == obj::title_background || index == obj::title_strip) return 320;
    return 16;
}

int height_of(int index) {
    if (index >= obj::hero_first && index <= obj::hero_last) return 30;
    if (index >= obj::enemy_first && index <= obj::enemy_last) return 20;
    if (index == obj::bonus_picture || index == obj::game_over_picture) return 30;
    if (index == obj::backdrop) return 150;
    if (index == obj::title_background) return 200;
    return 16;
}

// The flag makes the second and later calls do nothing, so the bitmaps are made only once and kept
// for the whole program.
void open_headless() {
    static bool opened = false;
    if (opened) return;
    opened = true;
    test_env::library();
    // Entry i has red i / 4, which stays within 0..63: entry 255 has red 63.
    for (int i = 0; i < PAL_SIZE; ++i) stand_in_palette[i] = RGB{static_cast<unsigned char>(i / 4), 0, 0, 0};
    for (int i = 0; i < obj::count; ++i) {
        DATAFILE& d = stand_in[i];
        d.size = 0;
        d.prop = nullptr;
        switch (level::kind_of(i)) {
        case Kind::bitmap: {
            BITMAP* b = create_bitmap(width_of(i), height_of(i));
            clear_to_color(b, colour_of(i));
            // Colour 0 down the last column makes that column transparent when the picture is
            // drawn masked.
            vline(b, b->w - 1, 0, b->h - 1, 0);
            d.type = DAT_BITMAP;
            d.dat = b;
            break;
        }
        case Kind::font:
            d.type = DAT_FONT;
            d.dat = font;
            break;
        case Kind::palette:
            d.type = DAT_PALETTE;
            d.dat = stand_in_palette;
            break;
        // Samples and music have no data at all; only the type is set.
        case Kind::sample:
            d.type = DAT_SAMPLE;
            d.dat = nullptr;
            break;
        case Kind::midi:
            d.type = DAT_MIDI;
            d.dat = nullptr;
            break;
        }
    }
    stand_in[obj::count] = DATAFILE{nullptr, DAT_END, 0, nullptr};
    game::sim::open(stand_in.data());
}

// put returns the fixture, so the builders can be chained.
Fixture& Fixture::put(int x, int y, int code) {
    image[level::cell_word(x, y)] = code;
    return *this;
}

// x1 is included; when x0 > x1, nothing is written.
Fixture& Fixture::fill(int x0, int x1, int y, int code) {
    for (int x = x0; x <= x1; ++x) put(x, y, code);
    return *this;
}

Fixture& Fixture::start(int x, int y) { return put(x, y, obj::start_marker); }

Fixture& Fixture::enemy(int slot, int type, int x, int y, int x2) {
    // When x2 is -1, the second row is also -1 rather than y.
    level::set_slot(image, slot, {type, x, y, x2, x2 == -1 ? -1 : y});
    // ncount is only ever raised: slots 3 and then 1 leave it at 3.
    image[level::ncount_word] = std::max(image[level::ncount_word], slot);
    return *this;
}

}  // namespace play_test
