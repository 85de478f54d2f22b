// main.cpp -- brastok's start-up, its three timers, and the loop of games between title screens
#include "game/credits.h"
#include "game/loading.h"
#include "game/platform.h"
#include "game/playfield.h"
#include "game/state.h"
#include "game/terrain.h"
#include "game/tick.h"
#include "game/title.h"
#include "level/data_path.h"
#include "level/datafile_check.h"
#include "platform/options.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace game::platform {
bool start_retrace_clock();  // platform_allegro.cpp
}

namespace game {
namespace {

// The timer callbacks only count; the main flow decides.
void fr_inc() {
    int next = frme + 1;
    frme = next > 1000 ? 0 : next;
}
END_OF_FUNCTION(fr_inc)

void timer_sync() { ++sync; }
END_OF_FUNCTION(timer_sync)

void tm_inc() {
    int next = tme + 1;
    tme = next > 1000 ? 0 : next;
}
END_OF_FUNCTION(tm_inc)

[[noreturn]] void fail(const char* what) {
    char message[256];
    std::snprintf(message, sizeof message, "%s: %s", what, allegro_error[0] ? allegro_error : "failed");
    platform::quit(message, 1, true);
}

// The music's instruments: the library finds patches.dat beside the program or in the current
// folder; an installed game keeps it in share/brastok, which the library is told of only when the
// current folder has none.
void use_installed_instruments() {
    const std::string found = level::find_data("patches.dat");
    if (found.empty() || found == "patches.dat") return;
    const std::string folder = found.substr(0, found.rfind('/') + 1);
    set_allegro_resource_path(10, folder.c_str());
}

void start_up(bool& quit_flag) {
    init_c_mov();
    empty_nasties();
    if (allegro_init() != 0) fail("cannot initialise the game library");
    if (install_keyboard() != 0) fail("cannot install the keyboard");
    if (install_timer() != 0) fail("cannot install the timer");
    if (!platform::start_retrace_clock()) fail("cannot install the retrace timer");
    use_installed_instruments();
    install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr);  // without sound the game plays silent
    platform::set_volume(255, 130);
    init_hero();
    loadlevel();  // before the graphics mode, so a missing level is reported in text mode

    set_color_conversion(COLORCONV_NONE);  // the pictures are in the palettes' colours as they are
    const level::Status checked = level::open_datafile(level::datafile_path().c_str(), data);
    if (!checked.ok) platform::quit(checked.text, 1, true);

    if (set_gfx_mode(GFX_AUTODETECT, 320, 200, 0, 0) != 0) fail("cannot set the 320 x 200 graphics mode");
    clear_to_color(screen, 96);
    clear_keybuf();
    s = create_bitmap(352, 232);
    s2 = create_bitmap(800, 232);
    if (!s || !s2) fail("cannot create the playfield bitmaps");
    clear(s);

    tend = 0;
    intro();
    if (kp == 2) {
        tend = 1;
        quit_flag = true;
    }
    apply_play_palette();
    gen_backdrop();
    lyoff = 85;
    disp_submp(s);

    frme = 0;
    LOCK_VARIABLE(frme);
    LOCK_FUNCTION(fr_inc);
    if (install_int(fr_inc, 10) != 0) fail("cannot install the 10 ms timer");
    sync = 0;
    LOCK_VARIABLE(sync);
    LOCK_FUNCTION(timer_sync);
    if (install_int(timer_sync, 15) != 0) std::exit(-1);
    tme = 0;
    tme2 = 0;
    tme3 = 0;
    LOCK_VARIABLE(tme);
    LOCK_FUNCTION(tm_inc);
    if (install_int(tm_inc, 1000) != 0) fail("cannot install the 1000 ms timer");
    init_dead_stuff();
}

}  // namespace
}  // namespace game

int main(int argc, char** argv) {
    // Options only; the game takes no arguments of its own and ignores any others.
    int next = 1;
    const platform::Options options = platform::options_or_exit(platform::Program::game, argc, argv, next);
    (void)options;
    bool quit_flag = false;
    game::start_up(quit_flag);
    while (!quit_flag) {
        game::play_game();
        clear_keybuf();
        game::init2();
        game::tend = 0;
        game::intro();
        if (game::kp == 2) {
            game::tend = 1;
            quit_flag = true;
        }
    }
    clear_keybuf();
    game::credits();
    std::exit(0);
}
END_OF_MAIN()
