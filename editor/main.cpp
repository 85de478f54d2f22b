// main.cpp -- dorpel, the level editor: argument check, set-up, first display and the command loop
#include "editor/commands.h"
#include "editor/edits.h"
#include "editor/level_io.h"
#include "editor/objects.h"
#include "editor/startup.h"
#include "level/data_path.h"
#include "level/datafile_check.h"
#include "editor/state.h"
#include "platform/display.h"
#include "platform/ending.h"
#include "platform/library.h"
#include "platform/options.h"
#include "platform/settings.h"
#include "platform/window.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Set-up failures end the program in text mode with one line on standard error.
[[noreturn]] void die(const char* text) {
    platform::close_display();
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    std::fprintf(stderr, "dorpel: %s\n", text);
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace editor;
    const ::platform::Options options = ::platform::options_or_exit(::platform::Program::editor, argc, argv);
    if (options.arguments.size() != 1) {
        std::fputs("You need to specify a filename!", stdout);
        std::fflush(stdout);
        std::exit(-1);
    }
    const char* name = options.arguments.front().c_str();

    if (::platform::start_library("dorpel") != 0) {
        std::fprintf(stderr, "dorpel: cannot start the library: %s\n", ::platform::start_failure().c_str());
        return 1;
    }
    // A signal or a lost display ends the editor where it stands: the unsaved edits are kept first
    // (from the first picture on, when the history has begun).
    ::platform::on_ending([] { keep_unsaved_edits(program.level_name); });
    std::vector<std::string> warnings;
    const ::platform::Display display =
        ::platform::merge(options.display, ::platform::read_settings(::platform::settings_path(), warnings));
    for (const std::string& w : warnings) std::fprintf(stderr, "dorpel: %s\n", w.c_str());
    install_keyboard();  // installed as the library expects; the editor reads no keys
    if (::platform::install_idle_timer() != 0) die("cannot install the timer");
    if (install_mouse() < 0) die("no mouse found; the editor is used with the mouse only");

    const level::Status opened = open_level(name);
    if (!opened.ok) die(opened.text.c_str());

    set_color_depth(8);
    set_color_conversion(COLORCONV_NONE);  // the pictures are in palette 138's colours as they are
    const level::Status checked = level::open_datafile(level::datafile_path().c_str(), program.data);
    if (!checked.ok) die(checked.text.c_str());

    const std::string title = std::string("dorpel - ") + name;
    ::platform::set_title(title.c_str());
    ::platform::set_class("dorpel");
    std::string error;
    if (!::platform::open_display(640, 480, display, error)) die(error.c_str());
    set_mouse_sprite(nullptr);  // the library's standard arrow, made in the pictures' 8-bit depth
    ::platform::watch_close_button();
    clear_to_color(screen, background_colour);
    clear_keybuf();
    program.s = create_bitmap(320, 200);
    program.s2 = create_bitmap(100, 100);
    if (!program.s || !program.s2) die("cannot create the off-screen bitmaps");
    clear(program.s);
    clear(program.s2);
    set_palette(static_cast<RGB*>(program.data[level::obj::game_palette].dat));

    first_display(name);
    while (!session.tend) chk_action(name);
    keep_unsaved_edits(name);  // "QUIT Editor" and the close button do not save, but nothing is lost
    return 0;
}
END_OF_MAIN()
