// main.cpp -- brastok's start-up, its timers started, and the loop of games between title screens
#include "game/credits.h"
#include "game/loading.h"
#include "game/platform.h"
#include "game/playfield.h"
#include "game/recording.h"
#include "game/replay.h"
#include "game/route.h"
#include "game/state.h"
#include "game/terrain.h"
#include "game/the_game.h"
#include "game/tick.h"
#include "game/title.h"
#include "level/data_path.h"
#include "level/datafile_check.h"
#include "level/geometry.h"
#include "platform/background.h"
#include "platform/display.h"
#include "platform/ending.h"
#include "platform/library.h"
#include "platform/options.h"
#include "platform/pad.h"
#include "platform/settings.h"
#include "platform/window.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace game {
namespace {

// The pads, for as long as the program runs; read through the input layer.
::platform::Pads pads;

// SDL's mapping database is built in; more pads can be described beside the settings file.
std::string pad_mappings_path() {
    const std::string settings = ::platform::settings_path();
    return settings.empty() ? std::string() : settings.substr(0, settings.rfind('/') + 1) + "gamecontrollerdb.txt";
}

[[noreturn]] void fail(const char* what) {
    char message[256];
    std::snprintf(message, sizeof message, "%s: %s", what, allegro_error[0] ? allegro_error : "failed");
    game_edge::quit(message, 1, true);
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

void start_up(bool& quit_flag, const ::platform::Options& options) {
    const bool title = options.level.empty() && options.replay.empty();  // or play at once
    init_c_mov();
    if (::platform::start_library("brastok") != 0) {
        const std::string why = "cannot initialise the game library: " + ::platform::start_failure();
        game_edge::quit(why.c_str(), 1, true);
    }
    // The window's input and the sound card are then served when they need it, not polled.
    ::platform::take_over_background();
    std::vector<std::string> warnings;
    const std::string path = ::platform::settings_path();
    const std::vector<::platform::Setting> file = ::platform::read_settings_file(path, warnings);
    const ::platform::Display display =
        ::platform::merge(options.display, ::platform::display_settings(file, path, warnings));
    const ::platform::GameSettings settings = ::platform::game_settings(file, path, warnings);
    for (const std::string& w : warnings) std::fprintf(stderr, "brastok: %s\n", w.c_str());
    program.controls.keys = settings.keys;
    game_edge::set_sound(settings.sound);
    std::string pad_error;
    if (pads.open(pad_mappings_path(), pad_error))
        program.controls.read_pads = [] { return pads.poll(); };
    if (!pad_error.empty()) std::fprintf(stderr, "brastok: gamepads: %s\n", pad_error.c_str());
    if (install_keyboard() != 0) fail("cannot install the keyboard");
    if (install_timer() != 0) fail("cannot install the timer");
    use_installed_instruments();
    if (!options.mute) {  // --mute leaves the sound device alone
        if (!::platform::install_sound_quietly())
            std::fprintf(stderr, "brastok: no sound device found; playing silent\n");
        else if (!midi_driver || midi_driver->id == MIDI_NONE)  // the software synthesiser found no instruments
            std::fprintf(stderr, "brastok: no patches.dat (the music's instruments) found; the music is silent\n");
    }
    game_edge::set_volume(255, 130);
    loadlevel(play);  // before the graphics mode, so a missing level is reported in text mode

    set_color_conversion(COLORCONV_NONE);  // the pictures are in the palettes' colours as they are
    const level::Status checked = level::open_datafile(level::datafile_path().c_str(), program.data);
    if (!checked.ok) game_edge::quit(checked.text.c_str(), 1, true);

    ::platform::set_title("brastok");
    ::platform::set_class("brastok");
    std::string error;
    if (!::platform::open_display(level::view_w, level::view_h, display, error)) game_edge::quit(error.c_str(), 1, true);
    ::platform::set_icon(*static_cast<BITMAP*>(program.data[level::obj::hero_stand].dat),
                         static_cast<RGB*>(program.data[level::obj::game_palette].dat));
    ::platform::watch_close_button();
    ::platform::watch_focus();
    clear_to_color(screen, 96);
    clear_keybuf();
    program.s = create_bitmap(level::playfield_w, level::playfield_h);
    program.s2 = create_bitmap(level::backdrop_w, level::backdrop_h);
    if (!program.s || !program.s2) fail("cannot create the playfield bitmaps");
    clear(program.s);

    play.game.tend = 0;
    if (title) {
        intro();
        if (program.kp == 2) {
            play.game.tend = 1;
            quit_flag = true;
        }
    } else {
        // What the title leaves behind for play: its music going on, the play volumes.
        game_edge::play_music(level::obj::title_music);
        game_edge::set_volume(255, 70);
    }
    apply_play_palette();
    gen_backdrop(play);
    disp_submp(play, program.s);

    // The frame clock, the pacing counter and the seconds, all three from this moment on one clock:
    // play without its pacing cannot run.
    frme = 0;
    sync = 0;
    tme = 0;
    if (!game_edge::start_timers()) std::exit(-1);
}

// The keys of --replay, read before the graphics mode so that a bad file is reported in text mode.
std::vector<Keys> read_keys(const std::string& path) {
    std::vector<Keys> keys;
    std::string error;
    if (!read_route(path, keys, error)) game_edge::quit(error.c_str(), 1, true);
    return keys;
}

// Every file this run reads, by the path it is read by: a recording may be none of them.
std::vector<std::string> run_inputs(const ::platform::Options& options) {
    std::vector<std::string> inputs = {options.replay, level::datafile_path(), level::find_data("patches.dat"),
                                       ::platform::settings_path()};
    if (!options.level.empty()) {
        inputs.push_back(options.level);
        inputs.push_back(level::find_data(options.level));
    }
    for (int n = 1; n <= 3; ++n) inputs.push_back(level::find_data("level" + std::to_string(n) + ".lvx"));
    return inputs;
}

Recording recording;  // --record: the keys of the game, on disk as it goes

// The line that a recording and its replay are compared by.
void print_outcome() {
    std::printf("ticks %d score %d lives %d level %d\n", ticks_played(), play.game.hero.score,
                play.game.hero.lives, play.game.curlev);
    std::fflush(stdout);
}

// A keyed game ended from outside (a signal, the close button, the display gone): the recording is
// kept whole and the line printed, as at the game's own end.
void end_keyed_game() {
    if (!keyed_play_begun()) return;  // nothing was played: an old recording stays as it was
    if (recording.started()) {
        const level::Status st = recording.save(true);
        if (!st.ok) std::fprintf(stderr, "brastok: %s\n", st.text.c_str());
    }
    print_outcome();
}

// Plays one game with its keys recorded or replayed, then ends the program with the line that a
// recording and its replay are compared by.
[[noreturn]] void play_keyed_game(const ::platform::Options& options) {
    const std::vector<Keys> keys = options.replay.empty() ? std::vector<Keys>{} : read_keys(options.replay);
    if (!options.record.empty()) {
        // Before anything opens it: a recording never goes over a file this run reads.
        const std::string refusal = recording_refusal(options.record, run_inputs(options));
        if (!refusal.empty()) game_edge::quit(refusal.c_str(), 1, true);
        std::string error;
        if (!recording.start(options.record, error)) game_edge::quit(error.c_str(), 1, true);
    }
    ::platform::on_ending(end_keyed_game);
    bool quit_flag = false;
    start_up(quit_flag, options);
    if (quit_flag) {  // quit at the title: nothing was played
        clear_keybuf();
        credits();
        std::exit(0);
    }
    play_keys(keys, !options.replay.empty(), recording.started() ? &recording : nullptr);
    if (recording.started()) {
        const level::Status st = recording.save(true);
        if (!st.ok) game_edge::quit(st.text.c_str(), 1, true);
    }
    print_outcome();
    std::exit(0);
}

}  // namespace
}  // namespace game

int main(int argc, char** argv) {
    // Options only: the game takes no arguments of its own.
    const platform::Options options = platform::options_or_exit(platform::Program::game, argc, argv);
    if (!options.level.empty()) game::play_only(options.level.c_str());
    // A level tried alone is seen in front of level 1's backdrop unless --backdrop picks another.
    game::program.backdrop = options.backdrop != 0 ? options.backdrop : options.level.empty() ? 0 : 1;
    if (!options.record.empty() || !options.replay.empty()) game::play_keyed_game(options);
    bool quit_flag = false;
    game::start_up(quit_flag, options);
    if (!options.level.empty()) {
        // A designer's try of one level: its exit starts it again; Esc or the game over ends all,
        // with the line that says how it went (the editor's test-play shows it).
        game::init2(game::play);
        const long ticks = game::play_game(game::play);
        std::printf("ticks %ld score %d lives %d level %d\n", ticks, game::play.game.hero.score, game::play.game.hero.lives,
                    game::play.game.curlev);
        std::fflush(stdout);
        std::exit(0);
    }
    while (!quit_flag) {
        game::play_game(game::play);
        clear_keybuf();
        game::init2(game::play);
        game::play.game.tend = 0;
        game::intro();
        if (game::program.kp == 2) {
            game::play.game.tend = 1;
            quit_flag = true;
        }
    }
    clear_keybuf();
    game::credits();
    std::exit(0);
}
END_OF_MAIN()
