// settings.h -- the display settings kept between runs, read with the library's configuration functions
#pragma once

#include "platform/options.h"

#include <string>
#include <vector>

namespace platform {

// $XDG_CONFIG_HOME/brastok/settings.cfg, else ~/.config/brastok/settings.cfg; empty without either.
std::string settings_path();

// The [display] section of the file at `path`: `scale` (1..16 or auto) and `fullscreen` (yes or no).
// A missing file gives the defaults; each bad value gives the default and one line in `warnings`.
// Needs the library started (headless is enough); the library's own configuration is left as it was.
Display read_settings(const std::string& path, std::vector<std::string>& warnings);

// What the command line says wins over what the file says.
Display merge(const Display& options, const Display& settings);

}  // namespace platform
