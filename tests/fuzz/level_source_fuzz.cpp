// level_source_fuzz.cpp -- the level source reader on any text: a level it accepts is sound, and its
// source written back reads as the same level
#include "level_source.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    level::Image image = level::new_image();
    std::string error;
    if (!lvtool::parse_source(text, "fuzz.txt", image, error)) {
        if (error.rfind("fuzz.txt:", 0) != 0) std::abort();
        return 0;
    }
    if (!level::validate(image).ok) std::abort();
    std::string again;
    if (!lvtool::format_source(image, again)) return 0;  // more codes than a source can name
    level::Image reread = level::new_image();
    if (!lvtool::parse_source(again, "again.txt", reread, error) || reread != image) std::abort();
    return 0;
}
