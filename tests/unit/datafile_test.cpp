// datafile_test.cpp -- the built brastok.dat: every object's kind, and the sizes, colours and fonts the programs rely on
#include "game/state.h"  // the enemy types' sprites (nme2, nmve, nfr) and contact sizes (nastydim)
#include "game/terrain.h"  // the passability table, to tell walk-through tiles from solid ones
#include "level/catalogue.h"
#include "level/datafile_check.h"
#include "level/geometry.h"
#include "level/play_palette.h"
#include "tests/unit/built_datafile.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

namespace obj = level::obj;

using built::BuiltDatafile;
using built::data;
using built::ink_rows;

int allegro_type(level::Kind k) {
    switch (k) {
    case level::Kind::bitmap: return DAT_BITMAP;
    case level::Kind::palette: return DAT_PALETTE;
    case level::Kind::font: return DAT_FONT;
    case level::Kind::sample: return DAT_SAMPLE;
    case level::Kind::midi: return DAT_MIDI;
    }
    return DAT_END;
}

bool drawn_in_title_palette(int i) {
    return i == obj::title_background || i == obj::title_sprite_a || i == obj::title_sprite_b || i == obj::title_strip;
}

// Rough brightness of a palette entry, 0 (black) .. 189 (white).
int brightness(const RGB& c) { return c.r + c.g + c.b; }

// Draws `text` in font `f` on a cleared bitmap and returns the rows (top to bottom) holding any ink.
std::vector<int> inked_rows(FONT* f, const std::string& text) {
    BITMAP* b = create_bitmap(text_length(f, text.c_str()) + 1, text_height(f));
    clear_to_color(b, 0);
    textout_ex(b, f, text.c_str(), 0, 0, 1, 0);
    std::vector<int> rows;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x)
            if (getpixel(b, x, y) == 1) {
                rows.push_back(y);
                break;
            }
    destroy_bitmap(b);
    return rows;
}

// True when b's pixel (x, y) equals a's at the place `map` sends (x, y) to.
template <class Map>
bool same_as(BITMAP* a, BITMAP* b, Map map) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const auto [mx, my] = map(x, y);
            if (getpixel(b, x, y) != getpixel(a, mx, my)) return false;
        }
    return true;
}

// Every frame an enemy type shows: its first sprite, its animation frames, object 0 for a type without any.
std::set<int> frames_of(int t) {
    std::set<int> frames = {game::nme2[size_t(t)]};
    for (int k = 0; k < game::nfr[size_t(t)]; ++k) frames.insert(game::nmve[size_t(t * 7 + k)]);
    if (game::nfr[size_t(t)] == 0) frames.insert(level::obj::type2_enemy);
    return frames;
}

TEST_F(BuiltDatafile, HoldsEveryObjectWithTheKindTheCatalogueFixes) {
    // The build writes the optional backdrops of levels 2 and 3 too.
    for (int i = 0; i < obj::count_with_backdrops; ++i) {
        ASSERT_NE(data[i].type, DAT_END) << "the file ends before object " << i;
        EXPECT_EQ(data[i].type, allegro_type(level::kind_of(i))) << "object " << i;
    }
    EXPECT_EQ(data[obj::count_with_backdrops].type, DAT_END) << "objects after " << obj::count_with_backdrops - 1;
}

TEST_F(BuiltDatafile, TheOptionalBackdropsMayBeLeftOutButAreNeverOfAnotherKind) {
    EXPECT_TRUE(level::check_datafile(data).ok);
    // The required objects alone, ended as a data file ends: a file from before the levels had their own.
    std::vector<DATAFILE> copy(data, data + obj::count_with_backdrops + 1);
    const DATAFILE end{nullptr, DAT_END, 0, nullptr};
    copy[obj::count] = end;
    EXPECT_TRUE(level::check_datafile(copy.data()).ok) << level::check_datafile(copy.data()).text;
    copy[obj::count] = data[obj::backdrop_level2];  // level 2's alone
    copy[obj::count + 1] = end;
    EXPECT_TRUE(level::check_datafile(copy.data()).ok) << level::check_datafile(copy.data()).text;
    const struct {
        int at, from;
        const char* fault;
    } wrong[] = {{obj::backdrop_level2, obj::font_small, "object 543 is not a bitmap"},
                 {obj::backdrop_level3, obj::snd_jump, "object 544 is not a bitmap"},
                 {obj::backdrop_level3, obj::game_palette, "object 544 is not a bitmap"}};
    for (const auto& w : wrong) {
        std::vector<DATAFILE> bad(data, data + obj::count_with_backdrops + 1);
        bad[size_t(w.at)] = data[w.from];
        const level::Status st = level::check_datafile(bad.data());
        EXPECT_FALSE(st.ok) << w.fault;
        EXPECT_NE(std::string(st.text).find(w.fault), std::string::npos) << st.text;
    }
}

TEST_F(BuiltDatafile, TilesAreSixteenSquareAndItemsFitACell) {
    for (int i = obj::tile_first; i <= obj::tile_last; ++i) {
        EXPECT_EQ(bmp(i)->w, 16) << "tile " << i;
        EXPECT_EQ(bmp(i)->h, 16) << "tile " << i;
    }
    for (int i = obj::item_first; i <= obj::item_last; ++i) {
        EXPECT_LE(bmp(i)->w, 16) << "item " << i;
        EXPECT_LE(bmp(i)->h, 16) << "item " << i;
    }
}

TEST_F(BuiltDatafile, TheTwoWaterFramesDiffer) {
    BITMAP *a = bmp(obj::water_a), *b = bmp(obj::water_b);
    int different = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) different += getpixel(a, x, y) != getpixel(b, x, y);
    EXPECT_GT(different, 0);
}

TEST_F(BuiltDatafile, HeroFramesStandOnTheirLastRow) {
    for (int i = obj::hero_first; i <= obj::hero_last; ++i) {
        EXPECT_EQ(bmp(i)->h, 30) << "hero frame " << i;
        EXPECT_GE(bmp(i)->w, 16) << "hero frame " << i;
        EXPECT_LE(bmp(i)->w, 24) << "hero frame " << i;
    }
    BITMAP* stand = bmp(obj::hero_stand);
    int feet = 0;
    for (int x = 0; x < stand->w; ++x) feet += getpixel(stand, x, stand->h - 1) != 0;
    EXPECT_GT(feet, 0) << "the standing hero's feet are not on his last row";
}

TEST_F(BuiltDatafile, EnemyFramesHaveTheirTypesContactSize) {
    for (int t = 0; t < game::enemy_types; ++t) {
        for (int f : frames_of(t)) {
            EXPECT_EQ(bmp(f)->w, game::nastydim[size_t(t * 2)]) << "type " << t << " frame " << f;
            EXPECT_EQ(bmp(f)->h, game::nastydim[size_t(t * 2 + 1)]) << "type " << t << " frame " << f;
        }
    }
}

TEST_F(BuiltDatafile, PicturesHaveTheSizesTheScreensDrawThem) {
    EXPECT_EQ(bmp(obj::title_background)->w, 318);
    EXPECT_EQ(bmp(obj::title_background)->h, 199);
    EXPECT_GE(bmp(obj::title_strip)->w, 472);  // the 320-wide window reaches x 471
    EXPECT_GE(bmp(obj::title_strip)->h, 29);
    EXPECT_EQ(bmp(obj::backdrop)->w, level::backdrop_w);
    EXPECT_LE(bmp(obj::backdrop)->h + 14, level::backdrop_h);  // drawn at y 14 into the backdrop bitmap
    // Levels 2 and 3's own backdrops are as wide as the parallax runs and cover the whole shown height.
    for (int i : {obj::backdrop_level2, obj::backdrop_level3}) {
        EXPECT_EQ(bmp(i)->w, level::backdrop_w) << "backdrop " << i;
        EXPECT_EQ(bmp(i)->h, level::view_h) << "backdrop " << i;
    }
}

TEST_F(BuiltDatafile, EveryPictureHasSomethingInIt) {
    for (int i = 0; i < obj::count_with_backdrops; ++i) {
        if (data[i].type != DAT_BITMAP) continue;
        EXPECT_FALSE(ink_rows(bmp(i)).empty()) << "object " << i << " is blank";
    }
}

TEST_F(BuiltDatafile, CellSpritesStayInTheirCellWhenDrawnTwoRowsLow) {
    // The items, and the decorations before the defeat puff, are drawn 2 pixels below their cell's top.
    std::vector<int> sprites;
    for (int i = 1; i < obj::puff_first; ++i) sprites.push_back(i);
    for (int i = obj::item_first; i <= obj::item_last; ++i) sprites.push_back(i);
    for (int i : sprites) {
        const std::vector<int> rows = ink_rows(bmp(i));
        ASSERT_FALSE(rows.empty()) << "object " << i;
        EXPECT_LE(rows.back() + 2, 15) << "object " << i << " reaches into the cell below";
        EXPECT_LE(bmp(i)->w, 16) << "object " << i;
    }
}

TEST_F(BuiltDatafile, HeroFramesShareOneWidthAndTheGroundedOnesTouchRow29) {
    for (int i = obj::hero_first; i <= obj::hero_last; ++i) EXPECT_EQ(bmp(i)->w, bmp(obj::hero_stand)->w) << "frame " << i;
    // Mirrored frames line up only when all are as wide; running and standing, a foot is on the ground.
    std::set<int> grounded(game::hrun.begin(), game::hrun.end());
    grounded.insert(obj::hero_stand);
    for (int f : grounded) EXPECT_EQ(ink_rows(bmp(f)).back(), 29) << "frame " << f;
}

TEST_F(BuiltDatafile, WalkingEnemiesStandOnTheGroundTheirOffsetGivesThem) {
    // Drawn at nme4 below their row's top, their lowest pixels sit on the top of a cell row below.
    struct Case {
        int type;
        const char* what;
    };
    const Case walkers[] = {{0, "beetle"}, {1, "slime"}, {2, "snail"}, {3, "spider"},
                            {6, "golem"},  {8, "boar"},  {10, "dragon"}, {11, "crab"}};
    for (const Case& c : walkers)
        for (int f : frames_of(c.type)) {
            const int foot = game::nme4[size_t(c.type)] + ink_rows(bmp(f)).back() + 1;
            EXPECT_EQ(foot % level::cell_px, 0) << c.what << " frame " << f << " ends " << foot << " rows below its row's top";
        }
}

TEST_F(BuiltDatafile, ArrowTilesAreSymmetricPairsAsTheEditorDrawsThem) {
    auto mirrored = [](BITMAP* b) { return [b](int x, int y) { return std::pair{b->w - 1 - x, y}; }; };
    auto flipped = [](BITMAP* b) { return [b](int x, int y) { return std::pair{x, b->h - 1 - y}; }; };
    BITMAP *up_a = bmp(obj::arrow_up_a), *up_b = bmp(obj::arrow_up_b);
    BITMAP *down_a = bmp(obj::arrow_down_a), *down_b = bmp(obj::arrow_down_b);
    BITMAP *side_a = bmp(obj::arrow_side_a), *side_b = bmp(obj::arrow_side_b);
    EXPECT_TRUE(same_as(up_a, up_b, mirrored(up_a))) << "the up arrow's halves";
    EXPECT_TRUE(same_as(down_a, down_b, mirrored(down_a))) << "the down arrow's halves";
    EXPECT_TRUE(same_as(up_a, down_a, flipped(up_a))) << "up and down, left halves";
    EXPECT_TRUE(same_as(up_b, down_b, flipped(up_b))) << "up and down, right halves";
    EXPECT_TRUE(same_as(side_a, side_a, flipped(side_a))) << "the side arrow's tail, top to bottom";
    EXPECT_TRUE(same_as(side_b, side_b, flipped(side_b))) << "the side arrow's head, top to bottom";
    EXPECT_FALSE(same_as(side_a, side_b, [](int x, int y) { return std::pair{x, y}; })) << "tail and head alike";
    for (BITMAP* b : {up_a, side_b, down_a})  // drawn masked over the editor's background: an arrow, not a block
        EXPECT_EQ(getpixel(b, 0, 0), 0);
}

TEST_F(BuiltDatafile, WalkThroughTilesOfferASurfaceAtTheirTop) {
    game::init_c_mov();
    int walkable = 0;
    for (int i = obj::tile_first; i <= obj::tile_last; ++i) {
        if (game::program.c_mov[size_t(i)] != 0) continue;
        ++walkable;
        const std::vector<int> rows = ink_rows(bmp(i));
        ASSERT_FALSE(rows.empty()) << "tile " << i;
        EXPECT_LE(rows.front(), 2) << "walk-through tile " << i << " has nothing to stand on near its top";
    }
    EXPECT_GT(walkable, 0);
}

TEST_F(BuiltDatafile, TheGameTextAndTheTitleKeepTheirColoursApart) {
    // The title's top-left corner must not be taken for the status line in the game's text colour.
    const RGB* title = pal(obj::title_palette);
    const RGB text = pal(obj::game_palette)[level::text_colour];
    BITMAP* back = bmp(obj::title_background);
    int like_text = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 200; ++x) {
            const RGB& c = title[getpixel(back, x, y)];
            like_text += c.r == text.r && c.g == text.g && c.b == text.b;
        }
    EXPECT_LE(like_text, 20);
}

TEST_F(BuiltDatafile, GameArtKeepsOutOfTheSkyRamp) {
    for (int i = 0; i < obj::count_with_backdrops; ++i) {
        if (data[i].type != DAT_BITMAP || drawn_in_title_palette(i)) continue;
        BITMAP* b = bmp(i);
        int in_ramp = 0;
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x) {
                const int c = getpixel(b, x, y);
                in_ramp += c >= 192 && c <= 254;
            }
        EXPECT_EQ(in_ramp, 0) << "object " << i << " uses entries the game replaces";
    }
}

TEST_F(BuiltDatafile, TextAndBackgroundColoursSuitTheirUse) {
    for (int p : {obj::game_palette, obj::title_palette}) {
        EXPECT_EQ(brightness(pal(p)[0]), 0) << "palette " << p << " entry 0 is not black";
    }
    const RGB* game = pal(obj::game_palette);
    for (int text : {level::text_colour, 250, 255}) EXPECT_GE(brightness(game[text]), 126) << "entry " << text << " is too dark on black";
    EXPECT_GE(brightness(game[96]), 24) << "the editor background is nearly black";
    EXPECT_LE(brightness(game[96]), 95) << "the editor background outshines its text";
}

TEST_F(BuiltDatafile, FontsFitTheirLinesAndTheStatusLine) {
    FONT *small = font_obj(obj::font_small), *large = font_obj(obj::font_large);
    EXPECT_LE(text_height(small), 14);
    EXPECT_LE(text_height(large), 20);
    EXPECT_GE(text_height(small), 8);
    EXPECT_LT(text_height(small), text_height(large));
    EXPECT_LE(text_length(small, "SCORE:99999   LIVES:3       POWER-UP:10    "), 320);
    EXPECT_LE(text_length(large, "SELECT Start Position"), 640 - 400);  // the editor menu starts at x 400
}

TEST_F(BuiltDatafile, FontsHoldTheAsciiCharactersInPlace) {
    for (int f : {obj::font_small, obj::font_large}) {
        FONT* font = font_obj(f);
        const int half = text_height(font) / 2;
        EXPECT_TRUE(inked_rows(font, " ").empty()) << "font " << f;
        for (int ch = 33; ch <= 126; ++ch)
            EXPECT_FALSE(inked_rows(font, std::string(1, char(ch))).empty()) << "font " << f << " char " << ch;
        // characters whose place in the cell gives them away if the mapping were wrong
        for (const char* low : {"_", ".", ","}) EXPECT_GE(inked_rows(font, low).front(), half) << "font " << f << " " << low;
        for (const char* high : {"'", "^", "\""}) EXPECT_LT(inked_rows(font, high).back(), half) << "font " << f << " " << high;
    }
}

// How long each may last, and how clean and loud it is, the sound tests check.
TEST_F(BuiltDatafile, SamplesAreAudibleMono) {
    for (int i = obj::sample_first; i <= obj::sample_last; ++i) {
        const SAMPLE* s = static_cast<const SAMPLE*>(data[i].dat);
        ASSERT_EQ(s->bits, 16) << "sample " << i;
        EXPECT_FALSE(s->stereo) << "sample " << i;
        EXPECT_GE(s->freq, 8000) << "sample " << i;
        EXPECT_GT(s->len, 0u) << "sample " << i;
        const auto* d = static_cast<const uint16_t*>(s->data);  // unsigned, 32768 is silence
        int loudest = 0;
        for (unsigned k = 0; k < s->len; ++k) loudest = std::max(loudest, std::abs(int(d[k]) - 32768));
        EXPECT_GE(loudest, 32 * 256) << "sample " << i << " is nearly silent";
    }
}

// Walks a track's events; returns the number of note-ons, or -1 when the bytes are not well-formed.
int count_note_ons(const unsigned char* p, int len) {
    int i = 0, notes = 0, status = 0;
    auto vlq = [&]() {
        int v = 0;
        while (i < len) {
            const int b = p[i++];
            v = (v << 7) | (b & 0x7f);
            if (!(b & 0x80)) return v;
        }
        return -1;
    };
    while (i < len) {
        if (vlq() < 0 || i >= len) return -1;
        if (p[i] & 0x80) status = p[i++];
        if (status == 0xff) {
            const int type = p[i++];
            const int n = vlq();
            if (n < 0) return -1;
            i += n;
            if (type == 0x2f) return i == len ? notes : -1;  // end of track must end the data
            continue;
        }
        const int kind = status & 0xf0;
        if (kind == 0x90 && p[i + 1] > 0) ++notes;
        i += (kind == 0xc0 || kind == 0xd0) ? 1 : 2;
    }
    return -1;
}

TEST_F(BuiltDatafile, TunesAreWellFormedAndPlayNotes) {
    for (int i : {obj::credits_music, obj::title_music}) {
        const MIDI* m = static_cast<const MIDI*>(data[i].dat);
        EXPECT_GT(m->divisions, 0) << "MIDI " << i;
        int notes = 0;
        for (int t = 0; t < MIDI_TRACKS; ++t) {
            if (!m->track[t].len) continue;
            const int n = count_note_ons(m->track[t].data, m->track[t].len);
            ASSERT_GE(n, 0) << "MIDI " << i << " track " << t << " is malformed";
            notes += n;
        }
        EXPECT_GE(notes, 32) << "MIDI " << i;
    }
}

}  // namespace
