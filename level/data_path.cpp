// data_path.cpp -- the lookup of the programs' files, by what is there rather than by its permissions
#include "level/data_path.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace level {

namespace fs = std::filesystem;

namespace {

bool there(const char* p) {
    struct stat st;
    if (stat(p, &st) != 0) return errno != ENOENT && errno != ENOTDIR;
    return !S_ISDIR(st.st_mode);
}

}  // namespace

std::string installed_data_dir_for(const std::string& program_dir) {
    // The relative paths come from the install layouts the build was configured with.
    const fs::path dir(program_dir);
    const char* to_data = dir.filename() == BRASTOK_GAMES_BIN_DIR ? BRASTOK_DATA_FROM_GAMES_BIN : BRASTOK_DATA_FROM_BIN;
    return (dir / to_data).lexically_normal().string();
}

std::string installed_data_dir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return installed_data_dir_for(exe.parent_path().string());
}

std::string find_data(const std::string& name, const std::string& installed_dir) {
    if (there(name.c_str())) return name;
    // Only a bare name is looked up: a path given with its folder means that file and no other.
    if (name.find('/') != std::string::npos || installed_dir.empty()) return {};
    const std::string installed = installed_dir + "/" + name;
    return there(installed.c_str()) ? installed : std::string();
}

std::string find_data(const std::string& name) {
    // The folder is found once: a level loaded in play then allocates nothing for a file found in
    // the current folder.
    static const std::string installed = installed_data_dir();
    return find_data(name, installed);
}

std::string datafile_path() {
    const std::string found = find_data("brastok.dat");
    return found.empty() ? "brastok.dat" : found;
}

std::string find_datafile_for_level(const std::string& level_path, const std::string& installed_dir,
                                    std::vector<std::string>& looked) {
    const fs::path beside = fs::path(level_path).parent_path();
    std::vector<fs::path> dirs{beside.empty() ? fs::path(".") : beside, fs::path(".")};
    if (!installed_dir.empty()) dirs.emplace_back(installed_dir);
    looked.clear();
    for (const fs::path& dir : dirs) {
        if (std::find(looked.begin(), looked.end(), dir.string()) != looked.end()) continue;
        looked.push_back(dir.string());
        const fs::path candidate = dir == "." ? fs::path("brastok.dat") : dir / "brastok.dat";
        if (there(candidate.c_str())) return candidate.string();
    }
    return {};
}

}  // namespace level
