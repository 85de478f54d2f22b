// keys.h -- the game's bindable actions, the keys bound to each, and the key names the settings file uses
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace platform {

// The actions keys can be bound to, in the order of the settings file's [keys] section.
enum class Action { left, right, jump, club, pause };
inline constexpr int action_count = 5;
inline constexpr std::array<const char*, action_count> action_names = {"left", "right", "jump", "club", "pause"};

// The library's scancodes bound to one action; a name such as Ctrl stands for both of its keys.
struct KeyList {
    static constexpr int most = 12;
    std::array<int, most> codes{};
    int count = 0;

    bool add(int code);  // false when the list is full
    bool has(int code) const;
    // True when any of the keys is down in the library's key array.
    bool held(const volatile char* key) const;
};

using Bindings = std::array<KeyList, action_count>;

inline const KeyList& keys_of(const Bindings& b, Action a) { return b[static_cast<std::size_t>(a)]; }

// S or Left run left, D or Right run right, Space or Up jump, M or Ctrl club, P pauses.
Bindings default_bindings();

// Adds the keys of one name ("D", "Right", "ctrl", "F5": case does not matter) to `list`; false for
// a name that is not in the table, or when the list is full.
bool add_key_named(std::string_view name, KeyList& list);

// A comma-separated list of names ("Right, D"), as a setting gives it. False with `bad` set to the
// first name that is not a key; an empty list is bad too.
bool parse_key_list(std::string_view text, KeyList& list, std::string& bad);

// The names of the keys in `list`, each once, joined by `join` ("S or Left").
std::string key_list_text(const KeyList& list, std::string_view join);

// The names the table knows, for messages: "A to Z, 0 to 9, Space, Enter, ...".
inline constexpr const char* key_name_summary =
    "letters, digits, Space, Enter, Up, Down, Left, Right, Ctrl, Shift, Alt, Tab, F1 to F12";

}  // namespace platform
