// play_fuzz.cpp -- a valid level built from the input, then a few hundred ticks with keys from the same
// input, through the game's own simulation; the state must stay in its ranges
#include "game/platform_headless.h"
#include "game/sim.h"
#include "game/state.h"
#include "game/the_game.h"
#include "level/datafile_check.h"

#include <allegro.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace {

namespace sim = game::sim;

// The codes a fuzzed cell may take: empty, ground and walk-through tiles, water, hazards, the exit,
// items of every effect, and the start marker.
constexpr std::array<int, 32> codes = {-1,  -1,  -1,  -1,  -1,  -1,  175, 175, 192, 196, 205, 223, 230, 273, 274, 183,
                                       285, 316, 438, 439, 139, 141, 145, 147, 151, 152, 153, 162, 164, 172, 174, 41};

// The fuzzed part of the map: a window around the start, where the hero can reach in a few hundred ticks.
constexpr int window_x = 24, window_y = 14, first_row = 84;
constexpr int max_enemies = 8;
constexpr int max_ticks = 400;

struct Input {
    const uint8_t* p;
    size_t left;
    uint8_t next() {
        if (left == 0) return 0;
        --left;
        return *p++;
    }
};

level::Image level_from(Input& in) {
    level::Image image = level::new_image();
    for (int x = 0; x < window_x; ++x)
        for (int y = 0; y < window_y; ++y) image[level::cell_word(x, first_row + y)] = codes[in.next() % codes.size()];
    image[level::cell_word(2, 90)] = 41;
    const int enemies = in.next() % (max_enemies + 1);
    image[level::ncount_word] = enemies;
    for (int i = 1; i <= enemies; ++i) {
        const int type = in.next() % level::enemy_types;
        const int x = in.next() % window_x, y = first_row + in.next() % window_y, x2 = in.next() % window_x;
        level::set_slot(image, i, {type, x, y, x2, y});
    }
    return image;
}

bool in_ranges() {
    using namespace game;
    if (play.game.hero.score < 0 || play.game.hero.lives < 0) return false;
    if (play.level.ncount < 0 || play.level.ncount > level::max_ncount) return false;
    if (frme < 0 || frme > 1000 || tme < 0 || tme > 1000) return false;
    if (play.game.curlev < 1 || play.game.curlev > 3) return false;
    if (play.game.spec_flag < 0 || play.game.spec_flag > 6) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) std::abort();
    set_color_depth(8);
    set_color_conversion(COLORCONV_NONE);
    DATAFILE* data = nullptr;
    if (!level::open_datafile(BRASTOK_DAT, data).ok) std::abort();
    sim::open(data);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in{data, size};
    const level::Image image = level_from(in);
    if (!level::validate(image).ok) std::abort();
    game::headless::reset();
    // The level exit goes on to level 2, whose file is not here: the run ends there.
    try {
        sim::start(image, 1);
        for (int t = 0; t < max_ticks && in.left > 0; ++t) {
            if (!sim::step(in.next() & 0x0f)) break;
            if (!in_ranges()) std::abort();
            game::headless::log.samples.clear();
        }
    } catch (const game::headless::Quit&) {
    }
    return 0;
}
