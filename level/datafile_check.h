// datafile_check.h -- brastok.dat opened safely: its layout checked first, then every object's kind
#pragma once

#include "level/level_file.h"

#include <allegro.h>

namespace level {

// Checks the count and the kind of every object (the optional backdrops 543 and 544 where present),
// and that every bitmap has 256 colours;
// a null data file (not loaded) fails too. Messages start with "brastok.dat: ".
Status check_datafile(const DATAFILE* file);

// Loads the data file at `path` for a program: only a regular file whose layout passes
// check_datafile_bytes reaches the library's loader, and the loaded objects then pass check_datafile.
// `out` is set only when all is well; messages start with "`path`: ".
Status open_datafile(const char* path, DATAFILE*& out);

// For a command-line tool that reads pictures and sounds but shows nothing: starts the library
// without a display, 8-bit and without colour conversion, and opens the data file at `path`. On a
// failure it prints one line starting with "`tool`: " and returns null.
DATAFILE* open_datafile_for_tool(const char* tool, const char* path);

}  // namespace level
