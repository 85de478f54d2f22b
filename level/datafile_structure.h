// datafile_structure.h -- brastok.dat's layout checked byte by byte, before the library's loader sees the file
#pragma once

#include "level/level_file.h"

#include <cstddef>

namespace level {

// Checks that `bytes` is a plain (unpacked) data file whose every object the library can load without
// reading past a chunk: both magic words, the object count, each property and chunk size, the inner
// sizes of every bitmap, palette, font, sample and MIDI body, and nothing after the last object. The
// first 543 objects must be of the kind the catalogue fixes, and so must the optional backdrops after
// them where the file has them. Messages start with "`name`: ".
Status check_datafile_bytes(const char* name, const unsigned char* bytes, std::size_t size);

}  // namespace level
