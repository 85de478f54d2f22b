// settings.cpp -- what the settings file's sections mean, read through our own reader
#include "platform/settings.h"

#include "level/text.h"
#include "platform/settings_file.h"

#include <cstdlib>
#include <utility>
#include <cstring>
#include <strings.h>

namespace platform {

namespace {

// strcasecmp ignores case, so "YES", "On" and "Auto" match too.
bool is_any(const char* text, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (strcasecmp(text, w) == 0) return true;
    return false;
}

// Every section and key the programs read; anything else in the file gets a warning.
constexpr std::initializer_list<KnownSection> known_settings = {
    {"display", {"scale", "fullscreen"}},
    {"keys", {"left", "right", "jump", "club", "pause"}},
    {"sound", {"effects", "music", "effects_centred"}},
};

// A word outside both lists returns false and leaves `out` as it was, so the caller keeps its
// default.
bool parse_yes_no(const std::string& text, bool& out) {
    if (is_any(text.c_str(), {"yes", "true", "1", "on"})) {
        out = true;
        return true;
    }
    if (is_any(text.c_str(), {"no", "false", "0", "off"})) {
        out = false;
        return true;
    }
    return false;
}

// The empty text is refused outright; "50%" stops strtol at '%' and fails, "-5" and "101" fail the
// range.
bool parse_percent(const std::string& text, int& out) {
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || n < 0 || n > 100) return false;
    out = static_cast<int>(n);
    return true;
}

}  // namespace

// XDG_CONFIG_HOME counts only when it is an absolute path ("/x" gives "/x/brastok/settings.cfg");
// otherwise HOME's .config is used, and with neither the path is empty.
std::string settings_path() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/brastok/settings.cfg";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.config/brastok/settings.cfg";
    return {};
}

// The settings come back as loaded, unknown ones included; the loader's warnings come first, then
// one for each unknown section or key.
std::vector<Setting> read_settings_file(const std::string& path, std::vector<std::string>& warnings) {
    std::vector<Setting> settings = load_settings(path, warnings);
    warn_unknown(settings, known_settings, path, warnings);
    return settings;
}

namespace {

// One warning about a setting's value: where it is, what it says, and what is used instead.
std::string bad_value(const std::string& path, const Setting& s, const std::string& what) {
    // A warning reads like "settings.cfg:12: scale "20" is not ...", with the line where the
    // setting stands.
    return path + ":" + std::to_string(s.line) + ": " + s.key + " \"" + level::shown(s.value) + "\" " + what;
}

}  // namespace

// Starts from scale 0 and mode unset; an absent key leaves its field alone, and a bad value warns
// and leaves it alone too.
Display display_settings(const std::vector<Setting>& settings, const std::string& path,
                         std::vector<std::string>& warnings) {
    Display d;
    const auto bad = [&](const Setting& s, const std::string& what) {
        warnings.push_back(bad_value(path, s, "is not " + what));
    };
    // "auto" and an empty value keep scale 0; a bad text also keeps 0, as parse_scale writes only
    // on success.
    if (const Setting* scale = find_setting(settings, "display", "scale"))
        if (!is_any(scale->value.c_str(), {"auto", ""}) && !parse_scale(scale->value.c_str(), d.scale))
            bad(*scale, "auto or a whole number from 1 to 16; using auto");
    // The same words parse_yes_no takes, mapped onto the mode; anything else leaves it unset,
    // which means a window.
    if (const Setting* full = find_setting(settings, "display", "fullscreen")) {
        if (is_any(full->value.c_str(), {"yes", "true", "1", "on"}))
            d.mode = Display::Mode::fullscreen;
        else if (is_any(full->value.c_str(), {"no", "false", "0", "off"}))
            d.mode = Display::Mode::window;
        else
            bad(*full, "yes or no; using a window");
    }
    return d;
}

GameSettings game_settings(const std::vector<Setting>& settings, const std::string& path,
                           std::vector<std::string>& warnings) {
    GameSettings g;
    const auto bad = [&](const Setting& s, const std::string& what) { warnings.push_back(bad_value(path, s, what)); };
    // The settings file's key for each action is its name in action_names, looked up by the
    // action's index.
    for (int a = 0; a < action_count; ++a) {
        const Setting* given = find_setting(settings, "keys", action_names[static_cast<std::size_t>(a)]);
        if (!given) continue;
        KeyList& list = g.keys[static_cast<std::size_t>(a)];
        std::string name;
        // On failure `name` tells the two messages apart: empty when no key name was given,
        // otherwise the word that names no key.
        if (!parse_key_list(given->value, list, name))
            bad(*given, (name.empty() ? std::string("lacks a key name") : "names no key: \"" + level::shown(name) + "\"") +
                            " (" + key_name_summary + "); using " + key_list_text(list, ", "));
    }
    // Each sound key is paired with the field it fills, so effects and music share one parse and
    // one message.
    for (const auto& [key, out] : {std::pair<const char*, int*>{"effects", &g.sound.effects}, {"music", &g.sound.music}})
        if (const Setting* given = find_setting(settings, "sound", key); given && !parse_percent(given->value, *out))
            bad(*given, "is not a whole number from 0 to 100; using 100");
    if (const Setting* given = find_setting(settings, "sound", "effects_centred");
        given && !parse_yes_no(given->value, g.sound.centred))
        bad(*given, "is not yes or no; using no");
    return g;
}

// Reads the file and keeps only the display section; warnings from loading, unknown keys and bad
// values all land in the same list, in that order.
Display read_settings(const std::string& path, std::vector<std::string>& warnings) {
    return display_settings(read_settings_file(path, warnings), path, warnings);
}

// The command line wins field by field over the file: a file with scale = 3 and fullscreen = yes,
// started with --window, gives scale 3 in a window.
Display merge(const Display& options, const Display& settings) {
    Display d = settings;
    if (options.scale != 0) d.scale = options.scale;
    if (options.mode != Display::Mode::unset) d.mode = options.mode;
    return d;
}

}  // namespace platform
