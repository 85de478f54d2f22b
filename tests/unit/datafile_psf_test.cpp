// datafile_psf_test.cpp -- console-font reading: PSF1 and PSF2 headers, glyph rows and the Unicode tables
#include "tools/mkdat/psf_font.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

void le32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// A glyph's bytes that differ from every other glyph's: glyph g, byte k.
uint8_t pattern(int g, int k) { return uint8_t(g * 16 + k + 1); }

// A PSF2 font of `count` glyphs, 10 x 3 (two bytes a row); `table` lists each glyph's Unicode entry bytes.
std::vector<uint8_t> psf2(int count, const std::vector<std::vector<uint8_t>>& table) {
    std::vector<uint8_t> b;
    for (uint32_t v : {0x864ab572u, 0u, 32u, table.empty() ? 0u : 1u, uint32_t(count), 6u, 3u, 10u}) le32(b, v);
    for (int g = 0; g < count; ++g)
        for (int k = 0; k < 6; ++k) b.push_back(pattern(g, k));
    for (const auto& entry : table) {
        b.insert(b.end(), entry.begin(), entry.end());
        b.push_back(0xff);
    }
    return b;
}

// A PSF1 font of 256 glyphs, 8 x 4; `table` gives each glyph's 16-bit Unicode values (the rest map nothing).
std::vector<uint8_t> psf1(const std::vector<std::vector<uint16_t>>& table) {
    std::vector<uint8_t> b = {0x36, 0x04, uint8_t(table.empty() ? 0 : 2), 4};
    for (int g = 0; g < 256; ++g)
        for (int k = 0; k < 4; ++k) b.push_back(pattern(g, k));
    if (table.empty()) return b;
    for (int g = 0; g < 256; ++g) {
        if (size_t(g) < table.size())
            for (uint16_t v : table[size_t(g)]) b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)});
        b.insert(b.end(), {0xff, 0xff});
    }
    return b;
}

std::vector<uint8_t> glyph_bytes(int g, int n) {
    std::vector<uint8_t> out;
    for (int k = 0; k < n; ++k) out.push_back(pattern(g, k));
    return out;
}

TEST(PsfFont, Psf2UnicodeTableChoosesTheGlyph) {
    // glyph 0: 'B' and U+00E9 (two UTF-8 bytes); glyph 1: a sequence only, which maps nothing;
    // glyph 2: 'A' (listed again after a sequence start, which must not count); glyph 3: U+2500 (three bytes)
    const auto f = mkdat::parse_psf(psf2(4, {{'B', 0xc3, 0xa9}, {0xfe, 'A', 'B'}, {'A', 0xfe, 'B'}, {0xe2, 0x94, 0x80}}));
    EXPECT_EQ(f.w, 10);
    EXPECT_EQ(f.h, 3);
    const struct {
        uint32_t ch;
        int glyph;
    } cases[] = {{'A', 2}, {'B', 0}, {0xe9, 0}, {0x2500, 3}};
    for (const auto& c : cases) {
        const datafile::Glyph& g = mkdat::glyph_for(f, c.ch);
        EXPECT_EQ(g.w, 10);
        EXPECT_EQ(g.rows, glyph_bytes(c.glyph, 6)) << "character " << c.ch;
    }
    EXPECT_THROW(mkdat::glyph_for(f, 'C'), std::runtime_error);
}

TEST(PsfFont, Psf1UnicodeTableChoosesTheGlyph) {
    std::vector<std::vector<uint16_t>> table(200);
    table[65] = {'Z'};
    table[199] = {'A', 0xfffe, 'Q'};
    const auto f = mkdat::parse_psf(psf1(table));
    EXPECT_EQ(f.w, 8);
    EXPECT_EQ(f.h, 4);
    EXPECT_EQ(mkdat::glyph_for(f, 'A').rows, glyph_bytes(199, 4));
    EXPECT_EQ(mkdat::glyph_for(f, 'Z').rows, glyph_bytes(65, 4));
    EXPECT_THROW(mkdat::glyph_for(f, 'Q'), std::runtime_error);  // only inside a sequence
}

TEST(PsfFont, WithoutATableCharactersAreGlyphNumbers) {
    const auto f = mkdat::parse_psf(psf1({}));
    const datafile::Font ascii = mkdat::ascii_font(f);
    ASSERT_EQ(ascii.ranges.size(), 1u);
    EXPECT_EQ(ascii.ranges[0].first, 32);
    ASSERT_EQ(ascii.ranges[0].glyphs.size(), 95u);
    for (int ch : {32, 65, 126}) EXPECT_EQ(ascii.ranges[0].glyphs[size_t(ch - 32)].rows, glyph_bytes(ch, 4));
}

TEST(PsfFont, RejectsDamagedFiles) {
    auto cut = psf2(4, {});
    cut.resize(cut.size() - 1);
    auto bad_table = psf2(2, {{'A'}});  // the second glyph's table entry is missing
    auto no_magic = psf1({});
    no_magic[0] = 0;
    for (const auto& bytes : {cut, bad_table, no_magic, std::vector<uint8_t>{0x72, 0xb5}})
        EXPECT_THROW(mkdat::parse_psf(bytes), std::runtime_error);
}

}  // namespace
