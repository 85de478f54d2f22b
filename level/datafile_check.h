// datafile_check.h -- loads brastok.dat and checks that every object has the kind the catalogue fixes
#pragma once

#include <allegro.h>

#include <cstddef>

namespace level {

// Loads `path` and checks the count and kind of every object. On success returns the data file;
// on failure returns null and leaves a one-line message in `message`.
DATAFILE* load_checked_datafile(const char* path, char* message, std::size_t size);

}  // namespace level
