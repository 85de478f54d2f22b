// atomic_write.h -- replacing a file whole or not at all: a temporary beside it, renamed over it
#pragma once

#include "level/level_file.h"

#include <cstddef>

namespace level {

// Writes `size` bytes to `path` through its temporary file, so a failure or a kill at any moment
// leaves the old file as it was. A symbolic link at `path` is followed: the file it names is
// replaced and the link stays. A file that exists but may not be written (or is not a plain file)
// is refused before anything is written. Messages name `path` and the fault.
Status write_atomically(const char* path, const unsigned char* bytes, std::size_t size);

// The one temporary name that saving `path` uses, beside the file a link at `path` names: the file
// name with ".tmp" after it, or, where that would be too long a name, a shortened one that is still
// the same for every save of that file. False when no such name fits in `out`.
bool temporary_name(const char* path, char* out, std::size_t out_size);

// Removes the temporary that a save of `path` killed half way left behind, if there is one.
void remove_stale_temporary(const char* path);

}  // namespace level
