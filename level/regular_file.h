// regular_file.h -- opening a file for reading only when it is a regular file, never blocking on a pipe or device
#pragma once

#include "level/level_file.h"

namespace level {

// Opens `path` read-only when it is a regular file and sets `fd`; a pipe, a device or a folder is
// refused with "not a plain file" and never waited on. Messages do not name the file: the caller does.
Status open_regular(const char* path, int& fd);

}  // namespace level
