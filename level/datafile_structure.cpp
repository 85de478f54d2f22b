// datafile_structure.cpp -- brastok.dat's layout checked byte by byte, before the library's loader sees the file
#include "level/datafile_structure.h"

#include "level/catalogue.h"
#include "level/datafile_format.h"

#include <cstdint>

namespace level {

namespace {

using namespace datafile_format;

// More objects than this is no data file of ours, whatever the bytes say.
constexpr uint32_t max_objects = 65536;
// Each of the 256 palette entries takes 4 bytes, 1024 bytes in all.
constexpr int palette_bytes = 256 * 4;

// Gives the four-character type a catalogue kind must have on disk. The closing 0 equals none of
// the ids.
uint32_t type_of(Kind k) {
    switch (k) {
    case Kind::bitmap: return type_bitmap;
    case Kind::palette: return type_palette;
    case Kind::font: return type_font;
    case Kind::sample: return type_sample;
    case Kind::midi: return type_midi;
    }
    return 0;
}

// A bounded big-endian reader: every read says whether the bytes were there.
class Cursor {
public:
    // The cursor never reads beyond the `size` bytes that start at `bytes`.
    Cursor(const unsigned char* bytes, std::size_t size) : p_(bytes), left_(size) {}
    std::size_t left() const { return left_; }
    bool u8(uint32_t& v) { return get(1, v); }
    bool u16(uint32_t& v) { return get(2, v); }
    bool u32(uint32_t& v) { return get(4, v); }
    // When fewer than n bytes remain, skip fails and the cursor does not move.
    bool skip(std::size_t n) {
        if (n > left_) return false;
        p_ += n;
        left_ -= n;
        return true;
    }
    // The next `n` bytes as a cursor of their own; this one moves past them.
    bool sub(std::size_t n, Cursor& out) {
        // The sub-cursor covers exactly n bytes, so a body check cannot read into the next object.
        if (n > left_) return false;
        out = Cursor(p_, n);
        return skip(n);
    }

private:
    // Reads the most significant byte first: the bytes 00 01 00 02 read as a u32 give 65538. When
    // too few bytes remain, nothing moves and v is left unchanged.
    bool get(int n, uint32_t& v) {
        if (left_ < static_cast<std::size_t>(n)) return false;
        v = 0;
        for (int i = 0; i < n; ++i) v = v << 8 | p_[i];
        p_ += n;
        left_ -= static_cast<std::size_t>(n);
        return true;
    }
    const unsigned char* p_;
    std::size_t left_;
};

// Reads the low 16 bits as signed. A stored 0xFFFF becomes -1, so any size of 0x8000 or more
// counts as no size.
int16_t signed16(uint32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

// Each body check returns a fault, or null when the body is exactly what its loader reads.
const char* bitmap_fault(Cursor c) {
    // A bitmap body holds its depth, width and height, then one byte per pixel. A 320 by 200
    // bitmap needs exactly 64000 bytes after its header.
    uint32_t depth = 0, w = 0, h = 0;
    if (!c.u16(depth) || !c.u16(w) || !c.u16(h)) return "a bitmap shorter than its header";
    if (depth != 8) return "a bitmap not in 256 colours";
    if (signed16(w) <= 0 || signed16(h) <= 0) return "a bitmap with no size";
    if (c.left() != std::size_t{w} * h) return "a bitmap whose pixels do not fill its size";
    return nullptr;
}

const char* palette_fault(Cursor c) {
    return c.left() == palette_bytes ? nullptr : "a palette that is not 256 colours";
}

const char* font_fault(Cursor c) {
    // The old-height word must be 0. Then comes the count of character ranges, each range with its
    // own glyphs.
    uint32_t old_height = 0, ranges = 0;
    if (!c.u16(old_height) || !c.u16(ranges)) return "a font shorter than its header";
    if (old_height != 0) return "a font of an old form";
    if (signed16(ranges) <= 0) return "a font with no character ranges";
    for (uint32_t r = 0; r < ranges; ++r) {
        uint32_t mono = 0, first = 0, last = 0;
        if (!c.u8(mono) || !c.u32(first) || !c.u32(last)) return "a font range cut short";
        if (mono != 1) return "a font that is not one-colour";
        // Every glyph needs at least 4 header bytes, so a range cannot hold more glyphs than a
        // quarter of the bytes left. This bounds the glyph loop by the data actually present.
        if (first > last || last - first >= c.left() / 4) return "a font range with more characters than it holds";
        for (uint32_t g = first; g <= last; ++g) {
            uint32_t w = 0, h = 0;
            if (!c.u16(w) || !c.u16(h)) return "a font glyph cut short";
            if (signed16(w) <= 0 || signed16(h) <= 0) return "a font glyph with no size";
            // A glyph's rows are packed one bit per pixel and rounded up to whole bytes. A glyph
            // 10 wide and 12 high takes 2 * 12 = 24 bytes.
            if (!c.skip(std::size_t{(w + 7) / 8} * h)) return "a font glyph cut short";
        }
    }
    return c.left() == 0 ? nullptr : "a font with bytes after its last glyph";
}

const char* sample_fault(Cursor c) {
    uint32_t bits = 0, freq = 0, len = 0;
    if (!c.u16(bits) || !c.u16(freq) || !c.u32(len)) return "a sample shorter than its header";
    // A negative bit count marks two channels. At -16 each frame takes 2 * 2 = 4 bytes, so a
    // length of 1000 needs exactly 4000 bytes.
    const int b = signed16(bits);
    const std::size_t channels = b < 0 ? 2 : 1;
    const std::size_t bytes = b == 8 || b == -8 ? 1 : b == 16 || b == -16 ? 2 : 0;
    if (bytes == 0) return "a sample that is neither 8 nor 16 bits";
    if (freq == 0) return "a sample with no rate";
    if (c.left() / (bytes * channels) != len || c.left() % (bytes * channels) != 0)
        return "a sample whose length does not match its data";
    return nullptr;
}

const char* midi_fault(Cursor c) {
    uint32_t divisions = 0;
    if (!c.u16(divisions)) return "a tune shorter than its header";
    // After the divisions word there are always midi_tracks tracks, each a 32-bit length followed
    // by that many bytes. Empty tracks have length 0.
    for (int t = 0; t < midi_tracks; ++t) {
        uint32_t len = 0;
        if (!c.u32(len)) return "a tune cut short";
        if (!c.skip(len)) return "a tune track longer than the tune";
    }
    return c.left() == 0 ? nullptr : "a tune with bytes after its last track";
}

// Each body check gets its own copy of the cursor, so it reads the body from the start.
const char* body_fault(uint32_t type, const Cursor& body) {
    switch (type) {
    case type_bitmap: return bitmap_fault(body);
    case type_palette: return palette_fault(body);
    case type_font: return font_fault(body);
    case type_sample: return sample_fault(body);
    case type_midi: return midi_fault(body);
    default: return "an object of a kind the game does not use";
    }
}

}  // namespace

Status check_datafile_bytes(const char* name, const unsigned char* bytes, std::size_t size) {
    Cursor c(bytes, size);
    uint32_t magic = 0, inner_magic = 0, count = 0;
    // The file must open with the plain, unpacked magic word followed by the data-file magic word.
    if (!c.u32(magic) || !c.u32(inner_magic) || magic != nopack_magic || inner_magic != datafile_magic)
        return failure("%s: not a data file of this game (wrong magic)", name);
    if (!c.u32(count)) return failure("%s: cut short before its object count", name);
    // The object count is checked against obj::count and max_objects before any object is read, so
    // a corrupt count cannot drive billions of iterations.
    if (count < static_cast<uint32_t>(obj::count) || count > max_objects)
        return failure("%s: has %u objects, %d are needed", name, count, obj::count);
    for (uint32_t k = 0; k < count; ++k) {
        uint32_t type = 0;
        if (!c.u32(type)) return failure("%s: cut short at object %u", name, k);
        // Properties come before an object's type. Each is an id, a length and that many bytes,
        // and the word after it is either another property or the type.
        while (type == property_id) {
            uint32_t prop = 0, len = 0;
            if (!c.u32(prop) || !c.u32(len) || !c.skip(len) || !c.u32(type))
                return failure("%s: a property of object %u runs past the end", name, k);
        }
        // The optional objects after the required ones are held to their kind too, where the file has them.
        if (k < static_cast<uint32_t>(obj::count_with_backdrops) && type != type_of(kind_of(static_cast<int>(k))))
            return failure("%s: object %u is not a %s", name, k, kind_name(kind_of(static_cast<int>(k))));
        uint32_t stored = 0, unpacked = 0;
        if (!c.u32(stored) || !c.u32(unpacked)) return failure("%s: cut short at object %u", name, k);
        // Equal stored and unpacked sizes mark an uncompressed chunk.
        if (stored != unpacked) return failure("%s: object %u is packed, which this game does not read", name, k);
        // This is only a zero-length start value that sub replaces.
        Cursor body(bytes, 0);
        if (!c.sub(stored, body)) return failure("%s: object %u runs past the end of the file", name, k);
        // The fault text completes the message, as in "object 12 is a bitmap with no size".
        if (const char* fault = body_fault(type, body)) return failure("%s: object %u is %s", name, k, fault);
    }
    // Bytes left after the last counted object also fail the check.
    if (c.left() != 0) return failure("%s: %zu bytes after the last object", name, c.left());
    return {};
}

}  // namespace level
