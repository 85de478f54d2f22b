// settings.h -- the settings kept between runs: where the file is and what its sections mean
#pragma once

#include "platform/options.h"
#include "platform/settings_file.h"

#include <string>
#include <vector>

namespace platform {

// $XDG_CONFIG_HOME/brastok/settings.cfg, else ~/.config/brastok/settings.cfg; empty without either.
std::string settings_path();

// The settings file at `path` (load_settings), with one warning for each key no program reads.
// Read it once per run, so that each warning shows once.
std::vector<Setting> read_settings_file(const std::string& path, std::vector<std::string>& warnings);

// The [display] section: `scale` (1..16 or auto) and `fullscreen` (yes or no). Each bad value gives
// the default and one line in `warnings`, naming `path` and the line.
Display display_settings(const std::vector<Setting>& settings, const std::string& path,
                         std::vector<std::string>& warnings);

// read_settings_file, then display_settings. The library's configuration is never touched.
Display read_settings(const std::string& path, std::vector<std::string>& warnings);

// What the command line says wins over what the file says.
Display merge(const Display& options, const Display& settings);

}  // namespace platform
