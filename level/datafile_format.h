// datafile_format.h -- the identifiers of the unpacked data-file layout, one home for the data-file
// builder's writer and the game's check of brastok.dat
#pragma once

#include <cstdint>

namespace level::datafile_format {

// Four-character ids, as the library's DAT_ID builds them.
constexpr uint32_t id(char a, char b, char c, char d) {
    return (uint32_t(uint8_t(a)) << 24) | (uint32_t(uint8_t(b)) << 16) | (uint32_t(uint8_t(c)) << 8) |
           uint32_t(uint8_t(d));
}

constexpr uint32_t nopack_magic = id('s', 'l', 'h', '.');  // F_NOPACK_MAGIC: plain file, no compression
constexpr uint32_t datafile_magic = id('A', 'L', 'L', '.');
constexpr uint32_t property_id = id('p', 'r', 'o', 'p');
constexpr uint32_t name_id = id('N', 'A', 'M', 'E');

constexpr uint32_t type_bitmap = id('B', 'M', 'P', ' ');
constexpr uint32_t type_palette = id('P', 'A', 'L', ' ');
constexpr uint32_t type_font = id('F', 'O', 'N', 'T');
constexpr uint32_t type_sample = id('S', 'A', 'M', 'P');
constexpr uint32_t type_midi = id('M', 'I', 'D', 'I');

// A MIDI object always holds this many tracks, the unused ones empty.
constexpr int midi_tracks = 32;

}  // namespace level::datafile_format
