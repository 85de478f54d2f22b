// level_io.h -- the editor's loading and saving: between the level file and the model in state.h
#pragma once

#include "level/level_file.h"

namespace editor {

// Reads `name` into the model (level, ncount, nasty); start markers stay in the map. A file that
// cannot be read or is damaged leaves the whole model as it was, and the status says why.
level::Status loadlevl(const char* name);

// Writes the whole model to `name` through a temporary file; a failure leaves the old file and the model.
level::Status svelevl(const char* name);

// Start-up: removes what a killed save of `name` left, then loads `name` when a plain file of that
// name exists, else starts a new level. Anything else there (a damaged file, a folder) is an error,
// so no file is ever edited over blindly.
level::Status open_level(const char* name);

// Copies between the model and a file image.
void image_to_model(const level::Image& image);
void model_to_image(level::Image& image);

}  // namespace editor
