// editor_fixture.h -- headless editor tests: the real data file, a memory screen, the pointer set by hand
#pragma once

#include "editor/state.h"
#include "tests/support/editor_recording_platform.h"
#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#include <string>

namespace editor_test {

using editor::Mode;

// A test of the editor right after start-up on a new level named `name` in a private folder.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override;

    // One command pass with the pointer at (x, y) and `buttons` held (1 left, 2 right).
    void pass(int x, int y, int buttons);
    // A press that one pass sees, then the release that the next pass sees.
    void click(int x, int y, int buttons = 1);
    void right_click(int x, int y) { click(x, y, 2); }
    // A click in the middle of map cell (cx, cy), which must be in the view or its edit strips.
    void click_cell(int cx, int cy, int buttons = 1);

    // Menu entries, modes and picks as a user makes them.
    void choose_mode(editor::Mode mode);
    void pick_tile(int code);
    void pick_item(int code);
    void pick_enemy(int type);

    std::string file(const char* leaf) const { return dir + "/" + leaf; }

    test_files::TempFolder folder{"editor_test"};  // removed with everything in it after the test
    std::string dir = folder.path().string();
    std::string name;  // the level file: dir/level.lvx, absent at start
};

// Starts the library headless and loads the data file, once for the whole test program.
void setup_library();

int pixel(int x, int y);
// Shipped level `number` (1..3) as built beside the data file: a level the level checks find nothing in.
level::Image shipped_level(int number);
// The bitmap of data-file object k.
BITMAP* object(int k);

}  // namespace editor_test
