// editor_fixture.cpp -- sets up the library once, headless, and puts the editor back to its start for each test
#include "tests/support/editor_fixture.h"

#include "editor/commands.h"
#include "editor/level_io.h"
#include "editor/objects.h"
#include "editor/startup.h"
#include "level/datafile_check.h"
#include "level/geometry.h"

#include <cerrno>
#include <cstdlib>

namespace editor_test {

// The flag is set before any assertion runs, so a first call that fails part-way is never retried;
// every later call returns at once, and a failed ASSERT here only leaves this function, not the
// calling test.
void setup_library() {
    static bool done = false;
    if (done) return;
    done = true;
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    set_color_depth(8);
    set_color_conversion(COLORCONV_NONE);
    editor::program.data = load_datafile(BRASTOK_DAT);
    ASSERT_NE(editor::program.data, nullptr) << "cannot load " << BRASTOK_DAT;
    // The check runs a second time only to print its text when the first result is not ok.
    ASSERT_TRUE(level::check_datafile(editor::program.data).ok) << level::check_datafile(editor::program.data).text;
    // The screen is a 640 x 480 memory bitmap, so every pointer position the tests set is in these
    // pixels.
    screen = create_bitmap(640, 480);
    editor::program.s = create_bitmap(320, 200);
    editor::program.s2 = create_bitmap(100, 100);
    set_palette(static_cast<RGB*>(editor::program.data[level::obj::game_palette].dat));
}

// Session and Display are replaced by their defaults before open_level, so nothing from an earlier
// test reaches the new level.
void EditorTest::SetUp() {
    setup_library();
    ASSERT_NE(editor::program.data, nullptr);
    name = file("level.lvx");

    // A fresh start as main makes it, without the display: a new level, then the first picture.
    editor::session = editor::Session{};
    editor::display = editor::Display{};
    ASSERT_TRUE(editor::open_level(name.c_str()).ok);
    clear_to_color(screen, editor::background_colour);
    clear(editor::program.s);
    clear(editor::program.s2);
    // The log is cleared before first_display, so it holds only the calls made from the first
    // picture on.
    editor::recording::reset();
    editor::first_display(name.c_str());
    // The pointer rests on the screen's last pixel, (639, 479), with no button held, until a test
    // moves it.
    mouse_x = 639;
    mouse_y = 479;
    mouse_b = 0;
}

// These are the library's own pointer variables, which the recording edge's pointer() reads back
// during the chk_action pass.
void EditorTest::pass(int x, int y, int buttons) {
    mouse_x = x;
    mouse_y = y;
    mouse_b = buttons;
    editor::chk_action(name.c_str());
}

void EditorTest::click(int x, int y, int buttons) {
    pass(x, y, buttons);
    pass(x, y, 0);
}

// The pixel is the cell's middle, cell_px / 2 in, after the session's current view offsets.
void EditorTest::click_cell(int cx, int cy, int buttons) {
    constexpr int middle = level::cell_px / 2;
    click(level::to_pixel(cx, middle, editor::session.lxoff), level::to_pixel(cy, middle, editor::session.lyoff), buttons);
}

void EditorTest::choose_mode(Mode mode) {
    // The table is indexed by the mode's integer value, so it must follow the order of the Mode
    // enum.
    static constexpr int entry_y[] = {0, 150, 175, 200};
    click(410, entry_y[static_cast<int>(mode)]);
    ASSERT_EQ(editor::session.edstatus, mode);
}

void EditorTest::pick_tile(int code) {
    choose_mode(Mode::tiles);
    const int i = code - 175;
    // Tiles sit 37 to a row on a 17-pixel grid: code 215 gives i 40, column 3 and row 1, so the
    // click lands at (59, 275).
    click(17 * (i % 37) + 8, 250 + 17 * (i / 37) + 8);
    ASSERT_EQ(editor::session.tmouse, code);
}

void EditorTest::pick_item(int code) {
    choose_mode(Mode::items);
    const int i = code - 139;
    // Items sit 32 to a row on a 20-pixel grid: code 172 gives i 33, column 1 and row 1, so the
    // click lands at (28, 278).
    click(20 * (i % 32) + 8, 250 + 20 * (i / 32) + 8);
    ASSERT_EQ(editor::session.tmouse, code);
}

void EditorTest::pick_enemy(int type) {
    choose_mode(Mode::enemies);
    // Enemies sit 10 to a row on a 64-pixel grid: type 12 is clicked at (144, 330).
    click(64 * (type % 10) + 16, 250 + 64 * (type / 10) + 16);
    ASSERT_EQ(editor::session.subntype, type);
}

int pixel(int x, int y) { return getpixel(screen, x, y); }

level::Image shipped_level(int number) {
    const std::string dat = BRASTOK_DAT;
    // If the path has no '/', rfind gives npos, npos + 1 wraps to 0, and the name is looked up in
    // the current directory.
    const std::string path = dat.substr(0, dat.rfind('/') + 1) + "level" + std::to_string(number) + ".lvx";
    level::Image image{};
    const level::Status read = level::read_file(path.c_str(), image);
    // This is EXPECT rather than ASSERT, so a failed read still returns the zeroed image.
    EXPECT_TRUE(read.ok) << read.text;
    return image;
}

BITMAP* object(int k) { return static_cast<BITMAP*>(editor::program.data[k].dat); }

}  // namespace editor_test
