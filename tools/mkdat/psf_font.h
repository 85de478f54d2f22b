// psf_font.h -- reads Linux console fonts (PSF1 and PSF2, optionally gzip'd) into datafile fonts
#pragma once

#include "tools/datafile/datafile_writer.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace mkdat {

// A console font: its glyphs in file order and the glyph each Unicode character is drawn with.
struct PsfFont {
    int w = 0, h = 0;
    std::vector<datafile::Glyph> glyphs;
    std::map<uint32_t, int> unicode;  // empty when the file has no Unicode table
};

// Parses a PSF1 or PSF2 image; throws std::runtime_error on a malformed one.
PsfFont parse_psf(std::span<const uint8_t> bytes);

// Reads a file whole, unpacking it when it is gzip'd; throws std::runtime_error on failure.
std::vector<uint8_t> read_maybe_gzipped(const std::string& path);

// The glyph for `ch`: through the Unicode table when there is one, else glyph number `ch`.
// Throws std::runtime_error when the font has none.
const datafile::Glyph& glyph_for(const PsfFont& f, uint32_t ch);

// A one-range datafile font with the characters first..last (printable ASCII by default).
datafile::Font ascii_font(const PsfFont& f, int first = 32, int last = 126);

}  // namespace mkdat
