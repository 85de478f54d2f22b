// datafile_writer.cpp -- byte layout of unpacked Allegro 4 datafiles, as load_datafile reads them
#include "tools/datafile/datafile_writer.h"

#include <cstdio>
#include <stdexcept>

namespace datafile {

namespace {

using namespace level::datafile_format;

// The library reads every number big-endian (pack_mgetw, pack_mgetl), except 16-bit sample data.
void put16(std::vector<uint8_t>& out, int v) {
    out.push_back(uint8_t((v >> 8) & 0xff));
    out.push_back(uint8_t(v & 0xff));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void append(std::vector<uint8_t>& out, const std::vector<uint8_t>& more) {
    out.insert(out.end(), more.begin(), more.end());
}

void require(bool ok, const char* what) {
    if (!ok) throw std::invalid_argument(what);
}

// Sizes travel as 16-bit words in bitmaps and glyphs.
bool fits16(int v) { return v > 0 && v <= 0x7fff; }

}  // namespace

std::vector<uint8_t> encode_bitmap(const Bitmap& b) {
    require(fits16(b.w) && fits16(b.h), "bitmap size out of range");
    require(b.pixels.size() == size_t(b.w) * size_t(b.h), "bitmap pixel count does not match its size");
    std::vector<uint8_t> out;
    out.reserve(6 + b.pixels.size());
    put16(out, 8);  // colour depth
    put16(out, b.w);
    put16(out, b.h);
    append(out, b.pixels);
    return out;
}

// A palette has no loader of its own: the library keeps the raw chunk as its PALETTE, 256 RGB structs
// of four bytes (r, g, b, filler).
std::vector<uint8_t> encode_palette(const Palette& p) {
    std::vector<uint8_t> out;
    out.reserve(256 * 4);
    for (const Rgb& c : p) {
        require(c.r < 64 && c.g < 64 && c.b < 64, "palette component above 63");
        out.push_back(c.r);
        out.push_back(c.g);
        out.push_back(c.b);
        out.push_back(0);
    }
    return out;
}

// The current font format: a zero word (not an old fixed font), the range count, then per range the
// depth byte 1 (mono), first and last character, and each glyph's width, height and bits.
std::vector<uint8_t> encode_font(const Font& f) {
    require(!f.ranges.empty() && f.ranges.size() <= 0x7fff, "font needs 1..32767 ranges");
    std::vector<uint8_t> out;
    put16(out, 0);
    put16(out, int(f.ranges.size()));
    for (const FontRange& r : f.ranges) {
        require(!r.glyphs.empty() && r.first >= 0, "font range empty or negative");
        out.push_back(1);
        put32(out, uint32_t(r.first));
        put32(out, uint32_t(r.first + int(r.glyphs.size()) - 1));
        for (const Glyph& g : r.glyphs) {
            require(fits16(g.w) && fits16(g.h), "glyph size out of range");
            require(g.rows.size() == size_t((g.w + 7) / 8) * size_t(g.h), "glyph bits do not match its size");
            put16(out, g.w);
            put16(out, g.h);
            append(out, g.rows);
        }
    }
    return out;
}

std::vector<uint8_t> encode_sample(const Sample& s) {
    require(s.bits == 8 || s.bits == 16, "sample bits must be 8 or 16");
    require(s.freq > 0 && s.freq <= 0xffff, "sample frequency out of range");
    const size_t bytes_per = size_t(s.bits / 8);
    require(s.data.size() % bytes_per == 0, "sample data is not whole samples");
    std::vector<uint8_t> out;
    put16(out, s.bits);  // negative would mean stereo
    put16(out, s.freq);
    put32(out, uint32_t(s.data.size() / bytes_per));
    append(out, s.data);
    return out;
}

std::vector<uint8_t> encode_midi(const Midi& m) {
    require(m.divisions > 0 && m.divisions <= 0x7fff, "MIDI division out of range");
    require(m.tracks.size() <= size_t(max_midi_tracks), "more than 32 MIDI tracks");
    std::vector<uint8_t> out;
    put16(out, m.divisions);
    for (int t = 0; t < max_midi_tracks; ++t) {
        if (size_t(t) < m.tracks.size()) {
            put32(out, uint32_t(m.tracks[t].size()));
            append(out, m.tracks[t]);
        } else {
            put32(out, 0);
        }
    }
    return out;
}

void Writer::add_bitmap(const Bitmap& b, std::string_view name) { add_raw(type_bitmap, encode_bitmap(b), name); }
void Writer::add_palette(const Palette& p, std::string_view name) { add_raw(type_palette, encode_palette(p), name); }
void Writer::add_font(const Font& f, std::string_view name) { add_raw(type_font, encode_font(f), name); }
void Writer::add_sample(const Sample& s, std::string_view name) { add_raw(type_sample, encode_sample(s), name); }
void Writer::add_midi(const Midi& m, std::string_view name) { add_raw(type_midi, encode_midi(m), name); }

void Writer::add_raw(uint32_t type, std::vector<uint8_t> body, std::string_view name) {
    objects_.push_back(Object{type, std::string(name), std::move(body)});
}

std::vector<uint8_t> Writer::bytes() const {
    std::vector<uint8_t> out;
    put32(out, nopack_magic);
    put32(out, datafile_magic);
    put32(out, uint32_t(objects_.size()));
    for (const Object& o : objects_) {
        if (!o.name.empty()) {
            put32(out, property_id);
            put32(out, name_id);
            put32(out, uint32_t(o.name.size()));
            out.insert(out.end(), o.name.begin(), o.name.end());
        }
        put32(out, o.type);
        // An unpacked chunk gives its length twice: stored size, then data size (negative when packed).
        put32(out, uint32_t(o.body.size()));
        put32(out, uint32_t(o.body.size()));
        append(out, o.body);
    }
    return out;
}

bool Writer::save(const std::string& path, std::string& error) const {
    const std::vector<uint8_t> data = bytes();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot create " + path;
        return false;
    }
    const bool written = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace datafile
