// recovery.h -- the copy of unsaved edits kept beside the level when the editor ends without a save
#pragma once

#include "level/level_file.h"

#include <string>

namespace editor {

// The recovery copy's name for the level file `level_path`: in the same folder, the file's name with
// ".unsaved.lvx" in place of a final ".lvx" (any case), or after it when it has none: "mine.lvx"
// gives "mine.unsaved.lvx", "plans/hill" gives "plans/hill.unsaved.lvx".
std::string recovery_name(const std::string& level_path);

// Writes `image` as a whole level file under the recovery name of `level_path`, atomically: a
// failure leaves any older copy as it was, and never touches the level file itself.
level::Status write_recovery(const std::string& level_path, const level::Image& image);

// True when a recovery copy of `level_path` is there and newer than the level (or the level is gone).
bool newer_recovery(const std::string& level_path);

}  // namespace editor
