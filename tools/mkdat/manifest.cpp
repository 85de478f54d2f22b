// manifest.cpp -- parsing and checking of the object list and the palette files
#include "tools/mkdat/manifest.h"
#include "source_text.h"

#include "level/catalogue.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace mkdat {

namespace {

// Accepts only when the whole string is a base-10 int: "12x" and "" fail, and values outside int
// make stoi throw, which is caught as failure. A leading sign is allowed.
bool to_int(const std::string& s, int& out) {
    if (s.empty()) return false;
    size_t used = 0;
    try {
        out = std::stoi(s, &used, 10);
    } catch (const std::exception&) {
        return false;
    }
    return used == s.size();
}

// Splits a file into lines of words, comments and blank lines dropped; calls `take(words, where)`.
template <class F>
void for_each_line(const std::string& path, F take) {
    // Words are split on whitespace after everything from '#' onward is cut, so no word can
    // contain '#'.
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::string line;
    // n counts every physical line, including dropped ones, so where names the real line in the
    // file.
    for (int n = 1; std::getline(in, line); ++n) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (!w.empty()) take(w, path + ":" + std::to_string(n));
    }
}

// A bare file name resolves against ".", so includes are relative to the including file's
// directory.
std::string dir_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Gives the word that read_manifest compares with each line's third word.
const char* kind_word(level::Kind k) {
    switch (k) {
    case level::Kind::bitmap: return "bitmap";
    case level::Kind::palette: return "palette";
    case level::Kind::font: return "font";
    case level::Kind::sample: return "sample";
    case level::Kind::midi: return "midi";
    }
    return "?";
}

int component(const std::string& where, const std::string& s) {
    int v = 0;
    if (!to_int(s, v) || v < 0 || v > 63) fail(where, "colour component must be 0..63, not " + s);
    return v;
}

// Lines apply in file order, and an include is read at the point where it appears, so a later line
// overwrites earlier entries and family names. The depth limit turns include cycles into an error
// instead of endless recursion.
void read_palette_into(const std::string& path, Colours& c, int depth) {
    if (depth > 8) throw std::runtime_error(path + ": palette files include each other too deeply");
    for_each_line(path, [&](const std::vector<std::string>& w, const std::string& where) {
        auto index = [&](const std::string& s) {
            int v = 0;
            if (!to_int(s, v) || v < 0 || v > 255) fail(where, "palette index must be 0..255, not " + s);
            return v;
        };
        if (w[0] == "include" && w.size() == 2) {
            read_palette_into(dir_of(path) + "/" + w[1], c, depth + 1);
        } else if (w[0] == "colour" && w.size() == 6) {
            const int i = index(w[2]);
            c.palette[size_t(i)] = datafile::Rgb{uint8_t(component(where, w[3])), uint8_t(component(where, w[4])),
                                                 uint8_t(component(where, w[5]))};
            // A colour line makes a one-entry family, so shade returns i at every level.
            c.families[w[1]] = {i, i};
        } else if (w[0] == "ramp" && w.size() >= 10 && (w.size() - 4) % 3 == 0) {
            // Two or more colour stops spread evenly over FIRST..LAST, so a ramp can bend its hue.
            const int a = index(w[2]), b = index(w[3]);
            if (b < a) fail(where, "ramp runs backwards");
            // There is one stop per three components after the first four words. The w.size() >=
            // 10 test guarantees at least two stops.
            std::vector<std::array<int, 3>> stops((w.size() - 4) / 3);
            for (size_t s = 0; s < stops.size(); ++s)
                for (size_t k = 0; k < 3; ++k) stops[s][k] = component(where, w[4 + s * 3 + k]);
            // den is at least 1, so a ramp with FIRST == LAST does not divide by zero.
            const int spans = int(stops.size()) - 1, den = std::max(1, b - a);
            for (int i = a; i <= b; ++i) {
                const int pos = (i - a) * spans;  // place along the stops, in units of 1/den
                // s is clamped so the last entry uses the final span with num == den. For three
                // stops over entries 0..4 (spans 2, den 4), i = 2 gives pos 4, s = 1, num = 0,
                // which is exactly stop 1. i = 4 gives s = 1, num = 4, which is exactly stop 2.
                const int s = std::min(pos / den, spans - 1), num = pos - s * den;
                auto mix = [&](size_t k) {
                    // Adding den/2 rounds the weighted mix to the nearest integer.
                    return uint8_t((stops[size_t(s)][k] * (den - num) + stops[size_t(s) + 1][k] * num + den / 2) / den);
                };
                c.palette[size_t(i)] = datafile::Rgb{mix(0), mix(1), mix(2)};
            }
            c.families[w[1]] = {a, b};
        } else {
            fail(where, "expected 'ramp NAME FIRST LAST R G B R G B [R G B...]', 'colour NAME INDEX R G B' or 'include FILE'");
        }
    });
}

}  // namespace

std::vector<Entry> read_manifest(const std::string& path) {
    std::vector<Entry> entries;
    // owner stores the line that claimed each index. It catches duplicates while reading and gaps
    // after the loop.
    std::vector<std::string> owner(level::obj::count_with_backdrops);
    for_each_line(path, [&](const std::vector<std::string>& w, const std::string& where) {
        Entry e;
        e.where = where;
        // At least kind and recipe must follow the two indices; args may be empty.
        if (w.size() < 4 || !to_int(w[0], e.first) || !to_int(w[1], e.last))
            fail(where, "expected 'first last kind recipe args...'");
        if (e.first < 0 || e.last < e.first || e.last >= level::obj::count_with_backdrops)
            fail(where, "indices must run upwards within 0.." + std::to_string(level::obj::count_with_backdrops - 1));
        e.kind = w[2];
        e.recipe = w[3];
        e.args.assign(w.begin() + 4, w.end());
        // Every index in the range must have the kind the catalogue assigns to it, not just the
        // first one.
        for (int i = e.first; i <= e.last; ++i) {
            const char* want = kind_word(level::kind_of(i));
            if (e.kind != want) fail(where, "object " + std::to_string(i) + " must be a " + want);
            if (!owner[size_t(i)].empty())
                fail(where, "object " + std::to_string(i) + " already listed at " + owner[size_t(i)]);
            owner[size_t(i)] = where;
        }
        entries.push_back(std::move(e));
    });
    for (int i = 0; i < level::obj::count_with_backdrops; ++i)
        if (owner[size_t(i)].empty()) throw std::runtime_error(path + ": object " + std::to_string(i) + " is missing");
    // Entries are returned ordered by their first index.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
    return entries;
}

// level is clamped to 0..15 and scaled onto a..b with rounding. For family 192..207, level n gives
// 192+n. For family 0..3, level 8 gives (3*8+7)/15 = 2.
uint8_t Colours::shade(const std::string& name, int level) const {
    auto it = families.find(name);
    if (it == families.end()) throw std::runtime_error("no colour family '" + name + "' in the palette");
    const auto [a, b] = it->second;
    level = std::clamp(level, 0, 15);
    return uint8_t(a + ((b - a) * level + 7) / 15);
}

Colours read_palette(const std::string& path) {
    // Colours is default-constructed, so every palette entry that no line sets keeps its zero
    // value.
    Colours c;
    read_palette_into(path, c, 0);
    return c;
}

int int_arg(const Entry& e, size_t i) {
    int v = 0;
    if (i >= e.args.size() || !to_int(e.args[i], v))
        fail(e.where, "argument " + std::to_string(i + 1) + " of '" + e.recipe + "' must be a whole number");
    return v;
}

std::string text_arg(const Entry& e, size_t i, const std::string& fallback) {
    return i < e.args.size() ? e.args[i] : fallback;
}

}  // namespace mkdat
