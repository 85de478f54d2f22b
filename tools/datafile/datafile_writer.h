// datafile_writer.h -- writes unpacked Allegro 4 datafiles: bitmaps, palettes, fonts, samples, MIDI
#pragma once

#include "level/datafile_format.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace datafile {

// An 8-bit bitmap, rows top to bottom, `w` bytes a row, each byte a palette index.
struct Bitmap {
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
};

// Palette entry with the library's 6-bit components (0..63).
struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};
using Palette = std::array<Rgb, 256>;

// A one-bit glyph: (w + 7) / 8 bytes a row, leftmost pixel in the top bit, as the library draws them.
struct Glyph {
    int w = 0, h = 0;
    std::vector<uint8_t> rows;
};

// Consecutive characters first, first + 1, ... one glyph each.
struct FontRange {
    int first = 0;
    std::vector<Glyph> glyphs;
};

struct Font {
    std::vector<FontRange> ranges;
};

// Mono sample: 8-bit unsigned (128 is silence) or 16-bit unsigned (32768 is silence), stored little-endian.
struct Sample {
    int bits = 8;
    int freq = 22050;
    std::vector<uint8_t> data;  // len * bits / 8 bytes
};

// The library's own MIDI form: the division and up to 32 track bodies (the bytes inside each MTrk).
struct Midi {
    int divisions = 96;
    std::vector<std::vector<uint8_t>> tracks;
};

constexpr int max_midi_tracks = level::datafile_format::midi_tracks;

// Object bodies as the library's loaders read them (without the chunk's two size words).
std::vector<uint8_t> encode_bitmap(const Bitmap& b);
std::vector<uint8_t> encode_palette(const Palette& p);
std::vector<uint8_t> encode_font(const Font& f);
std::vector<uint8_t> encode_sample(const Sample& s);
std::vector<uint8_t> encode_midi(const Midi& m);

// Collects objects in index order and writes them as one datafile. Each object may carry a NAME property.
class Writer {
public:
    void add_bitmap(const Bitmap& b, std::string_view name = {});
    void add_palette(const Palette& p, std::string_view name = {});
    void add_font(const Font& f, std::string_view name = {});
    void add_sample(const Sample& s, std::string_view name = {});
    void add_midi(const Midi& m, std::string_view name = {});
    void add_raw(uint32_t type, std::vector<uint8_t> body, std::string_view name = {});

    int count() const { return int(objects_.size()); }
    // The whole file: "slh." (unpacked), "ALL.", the object count and the objects.
    std::vector<uint8_t> bytes() const;
    // Writes bytes() to `path`; false with a message in `error` when that fails.
    bool save(const std::string& path, std::string& error) const;

private:
    struct Object {
        uint32_t type;
        std::string name;
        std::vector<uint8_t> body;
    };
    std::vector<Object> objects_;
};

}  // namespace datafile
