// settings_file.h -- the settings file read by our own small reader: sections, keys, values and their lines
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One "key = value" line of the settings file.
struct Setting {
    std::string section;  // lower case, as in "[display]"; empty before the first section
    std::string key;      // lower case
    std::string value;    // without the '#' comment and the blanks around it
    int line = 0;         // from 1
};

// A section and the keys the programs read from it; any other key there, or any key of another
// section, gets one warning. To add settings, add their keys here (settings.cpp holds the table).
struct KnownSection {
    const char* name;
    std::initializer_list<const char*> keys;
};

// Larger files are not read at all: a settings file is a few lines.
inline constexpr std::size_t settings_max_bytes = 64 * 1024;

// The settings of `text`: "[section]" lines, "key = value" lines, blank lines, and '#' starting a
// comment anywhere on a line. Each line that is none of these is left out with one warning,
// "NAME:LINE: ...", in `warnings`. A key given twice counts with its last value.
std::vector<Setting> parse_settings(std::string_view text, const std::string& name, std::vector<std::string>& warnings);

// The settings file at `path`, read only when it is a plain file of at most settings_max_bytes of
// text (UTF-8 without control characters); otherwise one warning and no settings. A missing file
// (or an empty path) gives no settings and no warning. Never waits on a pipe or a device.
std::vector<Setting> load_settings(const std::string& path, std::vector<std::string>& warnings);

// One warning for each key outside `known` (once per section and key, at its first line).
void warn_unknown(const std::vector<Setting>& settings, std::initializer_list<KnownSection> known,
                  const std::string& name, std::vector<std::string>& warnings);

// The last setting of `key` in `section`, or nullptr.
const Setting* find_setting(const std::vector<Setting>& settings, std::string_view section, std::string_view key);

}  // namespace platform
