// settings.cpp -- reading the settings file's [display] section
#include "platform/settings.h"

#include <allegro.h>

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace platform {

namespace {

bool is_any(const char* text, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (strcasecmp(text, w) == 0) return true;
    return false;
}

}  // namespace

std::string settings_path() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/brastok/settings.cfg";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.config/brastok/settings.cfg";
    return {};
}

Display read_settings(const std::string& path, std::vector<std::string>& warnings) {
    Display d;
    if (path.empty() || !exists(path.c_str())) return d;
    // The library keeps one current configuration (allegro.cfg, which the drivers read): set it aside.
    push_config_state();
    set_config_file(path.c_str());
    const char* scale = get_config_string("display", "scale", nullptr);
    if (scale && !is_any(scale, {"auto", ""}) && !parse_scale(scale, d.scale))
        warnings.push_back(path + ": scale \"" + scale + "\" is not auto or a whole number from 1 to 16; using auto");
    const char* full = get_config_string("display", "fullscreen", nullptr);
    if (full) {
        if (is_any(full, {"yes", "true", "1", "on"}))
            d.mode = Display::Mode::fullscreen;
        else if (is_any(full, {"no", "false", "0", "off"}))
            d.mode = Display::Mode::window;
        else
            warnings.push_back(path + ": fullscreen \"" + full + "\" is not yes or no; using a window");
    }
    pop_config_state();
    return d;
}

Display merge(const Display& options, const Display& settings) {
    Display d = settings;
    if (options.scale != 0) d.scale = options.scale;
    if (options.mode != Display::Mode::unset) d.mode = options.mode;
    return d;
}

}  // namespace platform
