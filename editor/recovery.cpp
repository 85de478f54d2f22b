// recovery.cpp -- the recovery copy's name, its atomic write and the test for one left from before
#include "editor/recovery.h"

#include <sys/stat.h>

#include <cstring>
#include <strings.h>

namespace editor {

namespace {

constexpr const char* level_suffix = ".lvx";
constexpr const char* recovery_suffix = ".unsaved.lvx";

}  // namespace

std::string recovery_name(const std::string& level_path) {
    const std::size_t leaf = level_path.rfind('/') == std::string::npos ? 0 : level_path.rfind('/') + 1;
    const std::size_t n = std::strlen(level_suffix);
    std::string stem = level_path;
    // Only a suffix after something: ".lvx" alone is a hidden file's name, kept whole.
    if (level_path.size() > leaf + n && strcasecmp(level_path.c_str() + level_path.size() - n, level_suffix) == 0)
        stem.resize(level_path.size() - n);
    return stem + recovery_suffix;
}

level::Status write_recovery(const std::string& level_path, const level::Image& image) {
    return level::write_file(recovery_name(level_path).c_str(), image);
}

bool newer_recovery(const std::string& level_path) {
    struct stat copy, level;
    if (stat(recovery_name(level_path).c_str(), &copy) != 0 || !S_ISREG(copy.st_mode)) return false;
    if (stat(level_path.c_str(), &level) != 0) return true;
    if (copy.st_mtim.tv_sec != level.st_mtim.tv_sec) return copy.st_mtim.tv_sec > level.st_mtim.tv_sec;
    // Written in the same clock tick: said rather than missed.
    return copy.st_mtim.tv_nsec >= level.st_mtim.tv_nsec;
}

}  // namespace editor
