// level_bytes.h -- a level image as the bytes of its file, for tests that write or compare level files
#pragma once

#include "level/level_file.h"
#include "tests/support/temp_files.h"

namespace test_files {

inline Bytes encoded(const level::Image& image) {
    Bytes b(level::file_bytes);
    level::encode(image, b.data());
    return b;
}

}  // namespace test_files
