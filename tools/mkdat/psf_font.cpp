// psf_font.cpp -- PSF1/PSF2 headers, glyph bitmaps and Unicode tables; zlib for the .gz files
#include "tools/mkdat/psf_font.h"

#include <zlib.h>

#include <stdexcept>

namespace mkdat {

namespace {

// Reads four bytes little-endian with no range check, so callers test the size first, as the PSF2
// branch does before reading its header.
uint32_t le32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) | (uint32_t(b[at + 3]) << 24);
}

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error("console font: " + what); }

// Cuts `count` glyphs of `h` rows of `w` pixels from `bytes` at `at`; PSF rows are padded to whole bytes,
// leftmost pixel in the top bit, which is also the datafile's glyph layout.
std::vector<datafile::Glyph> cut_glyphs(std::span<const uint8_t> bytes, size_t at, int count, int w, int h,
                                        size_t charsize) {
    // Rows take whole bytes, so a width of 10 needs 2 bytes a row; charsize may exceed what the
    // rows need, and only the first row_bytes*h bytes of each glyph are kept.
    const size_t row_bytes = size_t((w + 7) / 8);
    if (charsize < row_bytes * size_t(h)) fail("glyph size smaller than its rows");
    if (at + charsize * size_t(count) > bytes.size()) fail("file ends inside the glyphs");
    std::vector<datafile::Glyph> glyphs(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto* g = bytes.data() + at + charsize * size_t(i);
        glyphs[size_t(i)] = datafile::Glyph{w, h, std::vector<uint8_t>(g, g + row_bytes * size_t(h))};
    }
    return glyphs;
}

// PSF2 table: per glyph, UTF-8 characters, then optional 0xFE-led sequences, ended by 0xFF.
void read_psf2_table(std::span<const uint8_t> b, size_t at, PsfFont& f) {
    for (int glyph = 0; glyph < int(f.glyphs.size()); ++glyph) {
        bool in_sequence = false;
        while (true) {
            if (at >= b.size()) fail("Unicode table ends early");
            const uint8_t lead = b[at];
            if (lead == 0xff) {
                ++at;
                break;
            }
            if (lead == 0xfe) {
                // Once a sequence starts, every character up to the glyph's 0xFF belongs to
                // sequences, so none of them maps to the glyph alone.
                in_sequence = true;
                ++at;
                continue;
            }
            // The lead byte gives the count of continuation bytes; a byte from 0x80 to 0xbf cannot
            // start a character and fails.
            int extra = lead < 0x80 ? 0 : lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : -1;
            if (extra < 0 || at + size_t(extra) >= b.size()) fail("bad UTF-8 in the Unicode table");
            // The mask keeps the lead's payload bits (0x1f, 0x0f or 0x07): C3 A9 gives 0x03, then
            // (0x03 << 6) | 0x29 = 0xE9.
            uint32_t cp = extra == 0 ? lead : uint32_t(lead) & (0x3fu >> extra);
            for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (b[at + size_t(k)] & 0x3fu);
            at += size_t(extra) + 1;
            if (!in_sequence) f.unicode.emplace(cp, glyph);  // the first glyph listed for a character wins
        }
    }
}

// PSF1 table: per glyph, 16-bit little-endian characters, optional 0xFFFE-led sequences, ended by 0xFFFF.
void read_psf1_table(std::span<const uint8_t> b, size_t at, PsfFont& f) {
    for (int glyph = 0; glyph < int(f.glyphs.size()); ++glyph) {
        bool in_sequence = false;
        while (true) {
            // Each entry is two bytes, so both must lie inside the data.
            if (at + 1 >= b.size()) fail("Unicode table ends early");
            const uint32_t v = uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8);
            at += 2;
            if (v == 0xffff) break;
            if (v == 0xfffe) {
                in_sequence = true;
                continue;
            }
            if (!in_sequence) f.unicode.emplace(v, glyph);
        }
    }
}

}  // namespace

PsfFont parse_psf(std::span<const uint8_t> b) {
    PsfFont f;
    if (b.size() >= 4 && le32(b, 0) == 0x864ab572u) {
        if (b.size() < 32) fail("PSF2 header cut short");
        // The glyphs start at the header size the file gives, and the Unicode table, present when
        // flag bit 0 is set, follows straight after them.
        const uint32_t header = le32(b, 8), flags = le32(b, 12), count = le32(b, 16);
        const uint32_t charsize = le32(b, 20), h = le32(b, 24), w = le32(b, 28);
        if (w == 0 || h == 0 || w > 64 || h > 64 || count == 0 || count > 65536) fail("implausible PSF2 sizes");
        f.w = int(w);
        f.h = int(h);
        f.glyphs = cut_glyphs(b, header, int(count), f.w, f.h, charsize);
        if (flags & 1u) read_psf2_table(b, header + size_t(charsize) * count, f);
    } else if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
        // PSF1 has a 4-byte header (two magic bytes, mode, glyph height); glyphs are always 8
        // pixels wide, so each takes exactly charsize bytes.
        const uint8_t mode = b[2], charsize = b[3];
        if (charsize == 0) fail("PSF1 glyph height 0");
        // Mode bit 0 doubles the glyph count to 512; bits 1 and 2 each mean a Unicode table
        // follows the glyphs.
        const int count = (mode & 0x01) ? 512 : 256;
        f.w = 8;
        f.h = charsize;
        f.glyphs = cut_glyphs(b, 4, count, f.w, f.h, charsize);
        if (mode & 0x06) read_psf1_table(b, 4 + size_t(charsize) * size_t(count), f);
    } else {
        fail("not a PSF1 or PSF2 file");
    }
    return f;
}

std::vector<uint8_t> read_maybe_gzipped(const std::string& path) {
    // gzread passes plain files through unchanged, so one reader serves .psf and .psf.gz.
    gzFile in = gzopen(path.c_str(), "rb");
    if (!in) throw std::runtime_error("cannot open " + path);
    std::vector<uint8_t> out;
    uint8_t buf[16384];
    int n;
    while ((n = gzread(in, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
    // gzread returns 0 at the end and a negative value on error; the file is closed before either
    // outcome is reported.
    const bool bad = n < 0;
    gzclose(in);
    if (bad) throw std::runtime_error("cannot read " + path);
    return out;
}

const datafile::Glyph& glyph_for(const PsfFont& f, uint32_t ch) {
    // With a Unicode table the character is looked up as a code point; without one it is the glyph
    // index itself, so 65 is glyph 65.
    if (!f.unicode.empty()) {
        auto it = f.unicode.find(ch);
        if (it == f.unicode.end()) fail("no glyph for character " + std::to_string(ch));
        return f.glyphs[size_t(it->second)];
    }
    if (ch >= f.glyphs.size()) fail("no glyph for character " + std::to_string(ch));
    return f.glyphs[ch];
}

datafile::Font ascii_font(const PsfFont& f, int first, int last) {
    // One range from first to last inclusive; every character in it must have a glyph or the whole
    // font fails.
    datafile::FontRange range;
    range.first = first;
    for (int ch = first; ch <= last; ++ch) range.glyphs.push_back(glyph_for(f, uint32_t(ch)));
    return datafile::Font{{range}};
}

}  // namespace mkdat
