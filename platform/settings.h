// settings.h -- the settings kept between runs: where the file is and what its sections mean
#pragma once

#include "platform/keys.h"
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

// How loud the game plays, from the [sound] section.
struct Sound {
    int effects = 100;      // % of the effects' volume
    int music = 100;        // % of the music's volume
    bool centred = false;   // effects at the centre (pan 128) instead of pan 55
    bool operator==(const Sound&) const = default;
};

// What only the game reads: the [keys] section (left, right, jump, club, pause: each a
// comma-separated list of key names that replaces the action's default keys) and the [sound]
// section (effects and music, 0 to 100; effects_centred, yes or no). Anything missing keeps its
// default; each bad value gives the default and one line in `warnings`, naming `path` and the line.
struct GameSettings {
    Bindings keys = default_bindings();
    Sound sound;
};
GameSettings game_settings(const std::vector<Setting>& settings, const std::string& path,
                           std::vector<std::string>& warnings);

// What the command line says wins over what the file says.
Display merge(const Display& options, const Display& settings);

}  // namespace platform
