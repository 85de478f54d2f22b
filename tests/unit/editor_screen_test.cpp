// editor_screen_test.cpp -- what the editor draws: view, overview, offset and title lines, menu, buttons, pickers
#include "tests/support/editor_fixture.h"

#include "editor/objects.h"
#include "editor/screen.h"
#include "editor/state.h"

#include <array>
#include <string>

namespace editor_test {

namespace {

// Whether `expected` shows at (x, y) on `target`: every pixel, or with `masked` only its non-zero ones.
// Pixels off the target's edge are not compared.
bool shows(BITMAP* expected, int x, int y, bool masked, BITMAP* target = screen) {
    for (int j = 0; j < expected->h; ++j)
        for (int i = 0; i < expected->w; ++i) {
            const int tx = x + i;
            const int ty = y + j;
            if (tx < 0 || ty < 0 || tx >= target->w || ty >= target->h) continue;
            const int want = getpixel(expected, i, j);
            if (masked && want == 0) continue;
            if (getpixel(target, tx, ty) != want) return false;
        }
    return true;
}

BITMAP* mirrored(int k) {
    BITMAP* src = object(k);
    BITMAP* b = create_bitmap(src->w, src->h);
    clear(b);
    draw_sprite_h_flip(b, src, 0, 0);
    return b;
}

// Text as the editor draws it: colour 250 on opaque colour 0.
bool shows_text(FONT* f, const std::string& text, int x, int y, BITMAP* target = screen) {
    BITMAP* b = create_bitmap(text_length(f, text.c_str()), text_height(f));
    textout_ex(b, f, text.c_str(), 0, 0, 250, 0);
    const bool ok = shows(b, x, y, false, target);
    destroy_bitmap(b);
    return ok;
}

// The tile with the most pixels of colour 0, the sprites' transparent colour; 0 if none has any.
int tile_with_colour_0() {
    int best = 0, most = 0;
    for (int k = 175; k <= 510; ++k) {
        int n = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) n += getpixel(object(k), x, y) == 0;
        if (n > most) {
            most = n;
            best = k;
        }
    }
    return best;
}

int count_in(int x0, int y0, int w, int h, int colour) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += pixel(x, y) == colour;
    return n;
}

}  // namespace

using ScreenTest = EditorTest;

TEST_F(ScreenTest, StartUpShowsAnEmptyViewTheLinesTheMenuTheButtonsAndTheTilePicker) {
    EXPECT_EQ(count_in(0, 0, 320, 200, 0), 320 * 200);
    EXPECT_EQ(count_in(537, 140, 100, 100, 0), 100 * 100);
    EXPECT_TRUE(shows_text(editor::small_font(), "Xoffset=0", 400, 0));
    EXPECT_TRUE(shows_text(editor::small_font(), "Yoffset=87", 400, 14));
    EXPECT_TRUE(shows_text(editor::small_font(), "Editing Level:" + name, 400, 28));
    const struct {
        const char* text;
        int y;
    } menu[] = {{"SAVE Level", 42},    {"RE-LOAD Level", 62}, {"QUIT Editor", 82},   {"SELECT Start Position", 120},
                {"PLACE Tiles", 145}, {"PLACE Items", 170},  {"PLACE Enemies", 195}, {"RESET Cursor", 220}};
    for (const auto& m : menu) EXPECT_TRUE(shows_text(editor::large_font(), m.text, 400, m.y)) << m.text;

    const struct {
        int k, x, y;
        bool flip;
    } buttons[] = {{493, 0, 210, true},     {492, 16, 210, true},    {492, 300, 210, false}, {493, 316, 210, false},
                   {494, 330, 178, false}, {495, 346, 178, false}, {469, 330, 0, false},   {470, 346, 0, false}};
    for (const auto& b : buttons) {
        BITMAP* picture = b.flip ? mirrored(b.k) : object(b.k);
        EXPECT_TRUE(shows(picture, b.x, b.y, true)) << b.k << " at " << b.x << "," << b.y;
        if (b.flip) destroy_bitmap(picture);
    }
    for (int c = 175; c <= 510; ++c) {
        const int i = c - 175;
        ASSERT_TRUE(shows(object(c), 17 * (i % 37), 250 + 17 * (i / 37), false)) << "tile " << c;
    }
    EXPECT_EQ(pixel(639, 479), 96);
    EXPECT_EQ(pixel(370, 100), 96);
    EXPECT_EQ(pixel(500, 110), 96);  // the message band is blank
}

TEST_F(ScreenTest, ItemPickerWithItsLegendAndEnemyPicker) {
    choose_mode(Mode::items);
    for (int c = 139; c <= 173; ++c) {
        const int i = c - 139;
        EXPECT_TRUE(shows(object(c), 20 * (i % 32), 250 + 20 * (i / 32), true)) << "item " << c;
    }
    const struct {
        int k, x, y;
        const char* label;
    } legend[] = {{147, 60, 350, "Double Speed"}, {153, 60, 380, "Triple Speed"},   {145, 60, 410, "Reset Timer"},
                  {162, 60, 440, "Invincible"},   {164, 260, 350, "Double Jump"},   {151, 260, 380, "Reverse Keys"},
                  {152, 260, 410, "Die in 60 Seconds"}, {154, 280, 410, nullptr}, {172, 260, 440, "Cancel all Effects"}};
    for (const auto& l : legend) {
        EXPECT_TRUE(shows(object(l.k), l.x, l.y, true)) << l.k;
        if (l.label) {
            EXPECT_TRUE(shows_text(editor::small_font(), l.label, l.x, l.y + 16)) << l.label;
        }
    }
    choose_mode(Mode::enemies);
    for (int t = 0; t < 14; ++t)
        EXPECT_TRUE(shows(object(editor::nme2[t]), 64 * (t % 10), 250 + 64 * (t / 10), true)) << "type " << t;
    EXPECT_EQ(pixel(5, 420), 96);  // the tile grid is gone
}

TEST_F(ScreenTest, TilesAreOpaqueSpritesSitTwoPixelsLowAndEnemiesShowAtBothEnds) {
    using editor::model;
    editor::session.lxoff = 10;
    editor::session.lyoff = 20;
    model.map[10 * 100 + 20] = 300;  // view cell (0, 0): a tile
    model.map[12 * 100 + 20] = 150;  // view cell (2, 0): an item over an empty cell
    model.map[14 * 100 + 20] = 41;   // view cell (4, 0): the 30-pixel start marker over a tile
    const int holed = tile_with_colour_0();  // only such a tile shows whether tiles are copied opaque
    ASSERT_GT(holed, 0);
    model.map[14 * 100 + 21] = holed;
    editor::model.ncount = 4;
    editor::model.nasty[1] = {3, 16, 25, 18, 25};   // finished: plain at view (6, 5), mirrored at (8, 5)
    editor::model.nasty[2] = {8, 20, 28, -1, -1};   // pending: plain at (10, 8) only
    editor::model.nasty[3] = {11, 12, 28, 12, 28};  // both ends in (2, 8): mirrored over plain
    editor::model.nasty[4] = {-1, 16, 28, 16, 28};  // removed: nothing at (6, 8)
    editor::model.nasty[0] = {5, 18, 28, 18, 28};   // slot 0 is not the editor's: nothing at (8, 8)
    editor::disp_submp(editor::program.s);

    EXPECT_TRUE(shows(object(300), 0, 0, false));
    EXPECT_TRUE(shows(object(150), 32, 2, true));
    EXPECT_EQ(count_in(32, 0, 16, 2, 0), 32);  // nothing above the item
    BITMAP* top = create_sub_bitmap(object(41), 0, 0, object(41)->w, 14);
    EXPECT_TRUE(shows(top, 64, 2, true));
    destroy_bitmap(top);
    EXPECT_TRUE(shows(object(holed), 64, 16, false));  // the later tile covers what reached into it

    EXPECT_TRUE(shows(object(74), 96, 80, true));
    BITMAP* flipped = mirrored(74);
    EXPECT_TRUE(shows(flipped, 128, 80, true));
    destroy_bitmap(flipped);
    EXPECT_TRUE(shows(object(102), 160, 128, true));

    BITMAP* both = create_bitmap(object(116)->w, object(116)->h);
    clear(both);
    draw_sprite(both, object(116), 0, 0);
    draw_sprite_h_flip(both, object(116), 0, 0);
    EXPECT_TRUE(shows(both, 32, 128, true));
    destroy_bitmap(both);

    EXPECT_EQ(count_in(96, 128, 16, 16, 0), 256);   // removed record
    EXPECT_EQ(count_in(128, 128, 16, 16, 0), 256);  // slot 0
}

TEST_F(ScreenTest, TheColumnAndRowBeyondTheViewAreNotDrawn) {
    editor::session.lxoff = 79;
    editor::model.map[99 * 100 + 90] = 300;  // column lxoff + 20
    editor::model.map[80 * 100 + 99] = 300;  // row lyoff + 12
    editor::disp_submp(editor::program.s);
    EXPECT_EQ(count_in(0, 0, 320, 200, 0), 320 * 200);
    EXPECT_EQ(pixel(322, 60), 96);
    EXPECT_EQ(pixel(537 + 99, 140 + 90), 255);  // the overview has them
    EXPECT_EQ(pixel(537 + 80, 140 + 99), 255);
}

TEST_F(ScreenTest, OverviewShowsEveryOccupiedCellAsADotAndNothingElse) {
    const int cells[][2] = {{0, 0}, {99, 99}, {0, 99}, {99, 0}, {50, 3}, {51, 3}};
    const int codes[] = {175, 41, 139, 510, 59, 300};
    for (int i = 0; i < 6; ++i) editor::model.map[cells[i][0] * 100 + cells[i][1]] = codes[i];
    editor::model.ncount = 1;
    editor::model.nasty[1] = {0, 20, 20, 25, 20};  // enemies are not marked
    editor::disp_submp(editor::program.s);
    for (const auto& c : cells) EXPECT_EQ(pixel(537 + c[0], 140 + c[1]), 255);
    EXPECT_EQ(count_in(537, 140, 100, 100, 255), 6);
    EXPECT_EQ(count_in(537, 140, 100, 100, 0), 10000 - 6);
}

TEST_F(ScreenTest, OffsetLinesLeaveNoStaleDigits) {
    editor::session.lxoff = 10;
    editor::session.lyoff = 10;
    editor::disp_submp(editor::program.s);
    click(8, 215);
    click(335, 8);
    EXPECT_TRUE(shows_text(editor::small_font(), "Xoffset=9" + std::string(25, ' '), 400, 0));
    EXPECT_TRUE(shows_text(editor::small_font(), "Yoffset=9" + std::string(25, ' '), 400, 14));
}

TEST_F(ScreenTest, ALongFileNameIsCutOnTheTitleLine) {
    BITMAP* wide = create_bitmap(2400, 480);  // wide enough to see where the line stops
    clear_to_color(wide, 96);
    BITMAP* real = screen;
    screen = wide;
    const std::string long_name(300, 'n');
    editor::disp_scrn(long_name.c_str());
    screen = real;
    const std::string line = ("Editing Level:" + long_name).substr(0, 79);
    EXPECT_TRUE(shows_text(editor::small_font(), line, 400, 28, wide));
    const int end = 400 + text_length(editor::small_font(), line.c_str());
    EXPECT_EQ(getpixel(wide, end, 28 + text_height(editor::small_font()) / 2), 96);
    destroy_bitmap(wide);
}


// The band holds 40 characters of the small font; a longer message keeps whole words and says "..."
// where it leaves some out, and a leading path gives way to its file's name.
TEST_F(ScreenTest, TheMessageBandShowsWholeWords) {
    struct Case {
        const char* message;
        const char* shown;
    };
    constexpr std::array<Case, 5> cases{{
        {"cannot save: Permission denied", "cannot save: Permission denied"},
        {"not a level file: 100 bytes long, a level file has exactly 46024 bytes",
         "not a level file: 100 bytes long..."},
        {"cell (12, 34) holds 600, which is not a picture of the data file", "cell (12, 34) holds 600..."},
        {"/home/player/levels/my-own-castle/castle.lvx: cannot read: Is a directory",
         ".../castle.lvx: cannot read..."},
        {"a-level-name-too-long-for-the-band-by-far.lvx: cannot save: Permission denied",
         "...cannot save: Permission denied"},
    }};
    for (const Case& c : cases) {
        editor::show_note(c.message);
        EXPECT_TRUE(shows_text(editor::small_font(), c.shown, 400, 104)) << c.message;
        const int end = 400 + text_length(editor::small_font(), c.shown);
        EXPECT_EQ(count_in(end, 104, 640 - end, 16, 96), (640 - end) * 16) << c.message;
    }
}

}  // namespace editor_test
