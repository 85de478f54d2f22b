// datafile_check.h -- checks that a loaded brastok.dat has every object of the kind the catalogue fixes
#pragma once

#include "level/level_file.h"

#include <allegro.h>

namespace level {

// Checks the count and the kind of every object, and that every bitmap has 256 colours;
// a null data file (not loaded) fails too. Messages start with "brastok.dat: ".
Status check_datafile(const DATAFILE* file);

}  // namespace level
