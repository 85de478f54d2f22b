// keys.cpp -- the table of key names and the bindings made from it
#include "platform/keys.h"

#include <allegro.h>

#include <algorithm>
#include <cctype>
#include <strings.h>

namespace platform {

namespace {

// A name and the one or two scancodes it stands for (0: none).
struct Named {
    const char* name;
    int code, other;
};

// Letters, digits and F1..F12 are worked out from their ranges; these are the rest.
constexpr std::array<Named, 10> named = {{
    {"Space", KEY_SPACE, 0},
    {"Enter", KEY_ENTER, KEY_ENTER_PAD},
    {"Up", KEY_UP, 0},
    {"Down", KEY_DOWN, 0},
    {"Left", KEY_LEFT, 0},
    {"Right", KEY_RIGHT, 0},
    {"Ctrl", KEY_LCONTROL, KEY_RCONTROL},
    {"Shift", KEY_LSHIFT, KEY_RSHIFT},
    {"Alt", KEY_ALT, KEY_ALTGR},
    {"Tab", KEY_TAB, 0},
}};

// Drops whitespace at both ends; each char goes through unsigned char because std::isspace on a
// negative char is undefined.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The scancode's name, for key_list_text; the second key of a pair has its first key's name.
std::string name_of(int code) {
    // Letters, digits and F keys are worked out from their offsets in the contiguous scancode
    // ranges, e.g. KEY_F1 + 9 gives "F10".
    if (code >= KEY_A && code <= KEY_Z) return std::string(1, static_cast<char>('A' + code - KEY_A));
    if (code >= KEY_0 && code <= KEY_9) return std::string(1, static_cast<char>('0' + code - KEY_0));
    if (code >= KEY_F1 && code <= KEY_F12) return std::string("F").append(std::to_string(code - KEY_F1 + 1));
    for (const Named& n : named)
        if (n.code == code || (n.other != 0 && n.other == code)) return n.name;
    return "?";
}

}  // namespace

bool KeyList::add(int code) {
    // A key already present counts as added and takes no slot, so a name given twice never fills
    // the list.
    if (has(code)) return true;
    if (count == most) return false;
    codes[static_cast<std::size_t>(count++)] = code;
    return true;
}

// Searches only the first `count` entries: the unused slots hold 0 and would otherwise match a
// code of 0.
bool KeyList::has(int code) const { return std::find(codes.begin(), codes.begin() + count, code) != codes.begin() + count; }

bool KeyList::held(const volatile char* key) const {
    for (int i = 0; i < count; ++i)
        if (key[codes[static_cast<std::size_t>(i)]]) return true;
    return false;
}

bool add_key_named(std::string_view name, KeyList& list) {
    if (name.size() == 1) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if (c >= 'A' && c <= 'Z') return list.add(KEY_A + (c - 'A'));
        if (c >= '0' && c <= '9') return list.add(KEY_0 + (c - '0'));
        return false;
    }
    // F plus one or two digits; "F0", "F13" and a leading zero such as "F05" are refused, and the
    // length cap keeps std::stoi well inside int.
    if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3 &&
        std::all_of(name.begin() + 1, name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
        const int n = std::stoi(std::string(name.substr(1)));
        if (n < 1 || n > 12 || name[1] == '0') return false;
        return list.add(KEY_F1 + n - 1);
    }
    for (const Named& n : named) {
        // The length check comes first because strncasecmp over name.size() characters alone would
        // let "Sp" match "Space".
        if (name.size() != std::char_traits<char>::length(n.name) ||
            strncasecmp(name.data(), n.name, name.size()) != 0)
            continue;
        // A pair needs room for both codes; when only the first fits, the result is false even
        // though that code was added.
        return list.add(n.code) && (n.other == 0 || list.add(n.other));
    }
    return false;
}

bool parse_key_list(std::string_view text, KeyList& list, std::string& bad) {
    // The names go into a local list, so `list` is left as it was when any name is bad.
    KeyList out;
    const std::string_view all = trimmed(text);
    if (all.empty()) {
        bad = "";
        return false;
    }
    // "Right, D" splits into "Right" and " D", each trimmed before lookup; no comma ends the loop
    // after its one name.
    for (std::string_view rest = all;;) {
        const std::size_t comma = rest.find(',');
        const std::string_view name = trimmed(rest.substr(0, comma));
        if (!add_key_named(name, out)) {
            bad = std::string(name);
            return false;
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    list = out;
    return true;
}

std::string key_list_text(const KeyList& list, std::string_view join) {
    std::string out, last;
    for (int i = 0; i < list.count; ++i) {
        const std::string name = name_of(list.codes[static_cast<std::size_t>(i)]);
        // The two keys of a pair are added one after the other, so a repeated name can only be
        // adjacent: S, Left with " or " gives "S or Left".
        if (name == last) continue;  // the second key of a pair
        if (!out.empty()) out += join;
        out += name;
        last = name;
    }
    return out;
}

Bindings default_bindings() {
    Bindings b;
    const auto bind = [&](Action a, std::initializer_list<const char*> names) {
        // The result of add_key_named is not checked here.
        for (const char* n : names) add_key_named(n, b[static_cast<std::size_t>(a)]);
    };
    bind(Action::left, {"S", "Left"});
    bind(Action::right, {"D", "Right"});
    bind(Action::jump, {"Space", "Up"});
    bind(Action::club, {"M", "Ctrl"});
    bind(Action::pause, {"P"});
    return b;
}

}  // namespace platform
