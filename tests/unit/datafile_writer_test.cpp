// datafile_writer_test.cpp -- the writer's byte layout, read back by the library: one object of each kind
#include "tools/datafile/datafile_writer.h"
#include "tests/support/temp_files.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// Each row takes (w + 7) / 8 bytes, so an 11 x 9 glyph has 18 bytes. The bytes come from seed * 37
// + i * 91 taken modulo 256, so glyphs with different seeds differ.
datafile::Glyph glyph(int w, int h, uint8_t seed) {
    datafile::Glyph g{w, h, {}};
    for (int i = 0; i < (w + 7) / 8 * h; ++i) g.rows.push_back(uint8_t(seed * 37 + i * 91));
    return g;
}

// One object of each kind with contents that would show any byte out of place.
struct Sources {
    datafile::Bitmap bitmap{5, 3, {}};
    datafile::Palette palette{};
    datafile::Font font;
    datafile::Sample sample8, sample16;
    datafile::Midi midi;

    Sources() {
        // Fills the 5 x 3 bitmap row by row with 10, 26 and so on up to 234: fifteen distinct
        // values, so a shifted pixel shows.
        for (int i = 0; i < 15; ++i) bitmap.pixels.push_back(uint8_t(10 + i * 16));
        // Every component stays within 0 to 63, the range the encoder accepts.
        for (int i = 0; i < 256; ++i) palette[size_t(i)] = {uint8_t(i % 64), uint8_t((i * 7) % 64), uint8_t(63 - i % 64)};
        // a glyph 11 pixels wide needs two bytes a row, which checks the row stride
        font.ranges.push_back({'A', {glyph(11, 9, 1), glyph(6, 9, 2)}});
        font.ranges.push_back({'x', {glyph(7, 5, 3)}});
        sample8 = {8, 11025, {0, 1, 127, 128, 200, 255}};
        // Six bytes make three 16-bit words, low byte first: 0x1234, 0x7fff and 0x8000.
        sample16 = {16, 44100, {0x34, 0x12, 0xff, 0x7f, 0x00, 0x80}};
        midi.divisions = 120;
        // These are standard MIDI track events, and each track ends with the end-of-track meta
        // event ff 2f 00.
        midi.tracks = {{0x00, 0xff, 0x51, 0x03, 0x07, 0xa1, 0x20, 0x00, 0xff, 0x2f, 0x00},
                       {0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xff, 0x2f, 0x00}};
    }
};

class WriterRoundTrip : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The static flag installs the library only once per process, even if the suite setup runs
        // again.
        static bool started = false;
        if (started) return;
        ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
        set_color_depth(8);
        set_color_conversion(COLORCONV_NONE);
        started = true;
    }

    // Objects are added in a fixed order, and the tests index `dat` by that order. The palette and
    // both samples are given no name.
    void SetUp() override {
        datafile::Writer w;
        w.add_bitmap(src.bitmap, "PICTURE");
        w.add_palette(src.palette);
        w.add_font(src.font, "LETTERS");
        w.add_sample(src.sample8);
        w.add_sample(src.sample16);
        w.add_midi(src.midi, "TUNE");
        std::string error;
        ASSERT_TRUE(w.save(path, error)) << error;
        dat = load_datafile(path.c_str());
        ASSERT_NE(dat, nullptr) << "the library rejects the file";
    }
    void TearDown() override {
        // The check covers a SetUp that stopped at a failed load.
        if (dat) unload_datafile(dat);
    }

    Sources src;
    // A folder per test: ctest runs the tests of this fixture at the same time.
    test_files::TempFolder folder{"datafile_writer"};
    std::string path = folder.file("written.dat");
    DATAFILE* dat = nullptr;
};

TEST_F(WriterRoundTrip, ObjectsComeBackInOrderWithTheirKindsAndNames) {
    const int kinds[] = {DAT_BITMAP, DAT_PALETTE, DAT_FONT, DAT_SAMPLE, DAT_SAMPLE, DAT_MIDI};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(dat[i].type, kinds[i]) << "object " << i;
    EXPECT_EQ(dat[6].type, DAT_END);
    EXPECT_STREQ(get_datafile_property(&dat[0], DAT_NAME), "PICTURE");
    // An object written without a name reads back as an empty string.
    EXPECT_STREQ(get_datafile_property(&dat[1], DAT_NAME), "");
    EXPECT_STREQ(get_datafile_property(&dat[2], DAT_NAME), "LETTERS");
    EXPECT_STREQ(get_datafile_property(&dat[5], DAT_NAME), "TUNE");
}

TEST_F(WriterRoundTrip, BitmapKeepsSizeAndEveryPixel) {
    BITMAP* b = static_cast<BITMAP*>(dat[0].dat);
    ASSERT_EQ(b->w, src.bitmap.w);
    ASSERT_EQ(b->h, src.bitmap.h);
    EXPECT_EQ(bitmap_color_depth(b), 8);
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) EXPECT_EQ(getpixel(b, x, y), src.bitmap.pixels[size_t(y * b->w + x)]);
}

TEST_F(WriterRoundTrip, PaletteKeepsEveryEntry) {
    const RGB* p = static_cast<const RGB*>(dat[1].dat);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(p[i].r, src.palette[size_t(i)].r) << "entry " << i;
        EXPECT_EQ(p[i].g, src.palette[size_t(i)].g) << "entry " << i;
        EXPECT_EQ(p[i].b, src.palette[size_t(i)].b) << "entry " << i;
    }
}

TEST_F(WriterRoundTrip, FontDrawsEachGlyphsBits) {
    FONT* f = static_cast<FONT*>(dat[2].dat);
    EXPECT_EQ(text_height(f), 9);  // the tallest glyph
    EXPECT_EQ(text_length(f, "ABx"), 11 + 6 + 7);
    const struct {
        const char* text;
        const datafile::Glyph& g;
    } cases[] = {{"A", src.font.ranges[0].glyphs[0]}, {"B", src.font.ranges[0].glyphs[1]}, {"x", src.font.ranges[1].glyphs[0]}};
    for (const auto& c : cases) {
        BITMAP* b = create_bitmap(16, 16);
        clear_to_color(b, 0);
        // The glyphs are drawn in colour 7 on colour 0, so each pixel is read as ink or blank.
        textout_ex(b, f, c.text, 0, 0, 7, 0);
        // the library centres a glyph shorter than the font in the line
        const int stride = (c.g.w + 7) / 8, top = (text_height(f) - c.g.h) / 2;
        for (int y = 0; y < c.g.h; ++y)
            for (int x = 0; x < c.g.w; ++x) {
                // Bits run from the most significant bit: x = 9 reads byte 1 of its row with mask
                // 0x40.
                const bool ink = c.g.rows[size_t(y * stride + x / 8)] & (0x80 >> (x % 8));
                EXPECT_EQ(getpixel(b, x, top + y), ink ? 7 : 0) << c.text << " at " << x << "," << y;
            }
        destroy_bitmap(b);
    }
}

TEST_F(WriterRoundTrip, SamplesKeepFormatAndData) {
    const SAMPLE* s8 = static_cast<const SAMPLE*>(dat[3].dat);
    EXPECT_EQ(s8->bits, 8);
    EXPECT_FALSE(s8->stereo);
    EXPECT_EQ(s8->freq, 11025);
    ASSERT_EQ(s8->len, src.sample8.data.size());
    EXPECT_EQ(std::memcmp(s8->data, src.sample8.data.data(), s8->len), 0);

    const SAMPLE* s16 = static_cast<const SAMPLE*>(dat[4].dat);
    EXPECT_EQ(s16->bits, 16);
    EXPECT_EQ(s16->freq, 44100);
    ASSERT_EQ(s16->len, 3u);
    const auto* words = static_cast<const unsigned short*>(s16->data);
    for (unsigned i = 0; i < 3; ++i)  // 16-bit data is the one little-endian part of the format
        EXPECT_EQ(words[i], src.sample16.data[i * 2] | (src.sample16.data[i * 2 + 1] << 8)) << "word " << i;
}

TEST_F(WriterRoundTrip, MidiKeepsDivisionAndTracks) {
    const MIDI* m = static_cast<const MIDI*>(dat[5].dat);
    EXPECT_EQ(m->divisions, 120);
    for (int t = 0; t < MIDI_TRACKS; ++t) {
        // Track slots beyond the two written must come back with length 0.
        const size_t want = size_t(t) < src.midi.tracks.size() ? src.midi.tracks[size_t(t)].size() : 0;
        ASSERT_EQ(size_t(m->track[t].len), want) << "track " << t;
        if (want) {
            EXPECT_EQ(std::memcmp(m->track[t].data, src.midi.tracks[size_t(t)].data(), want), 0) << "track " << t;
        }
    }
}

TEST(WriterEncoding, RejectsObjectsTheLibraryCouldNotRead) {
    // Nine pixels need 2 bytes a row, so 2 rows need 4 bytes; only 3 are given.
    datafile::Glyph short_rows{9, 2, {0, 0, 0}};  // 9 wide needs 2 bytes a row
    const struct {
        const char* what;
        void (*encode)();
    } cases[] = {
        {"pixels missing", [] { datafile::encode_bitmap({4, 4, std::vector<uint8_t>(15)}); }},
        {"empty bitmap", [] { datafile::encode_bitmap({0, 4, {}}); }},
        {"component above 63", [] {
             datafile::Palette p{};
             p[3].g = 64;
             datafile::encode_palette(p);
         }},
        {"font without ranges", [] { datafile::encode_font({}); }},
        {"odd 16-bit sample", [] { datafile::encode_sample({16, 22050, {1, 2, 3}}); }},
        {"33 MIDI tracks", [] {
             datafile::Midi m;
             m.tracks.resize(33);
             datafile::encode_midi(m);
         }},
    };
    // Each case must throw std::invalid_argument, the exception the encoders use to refuse input.
    for (const auto& c : cases) EXPECT_THROW(c.encode(), std::invalid_argument) << c.what;
    EXPECT_THROW(datafile::encode_font({{{'a', {short_rows}}}}), std::invalid_argument);
}

}  // namespace
