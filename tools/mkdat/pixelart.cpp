// pixelart.cpp -- reading and painting the text pixel-art files
#include "tools/mkdat/pixelart.h"
#include "source_text.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace mkdat {

namespace {

// "o=earth:1" words after a legend keyword, into `into`.
void read_legend(std::istringstream& words, std::map<char, std::string>& into, const std::string& where) {
    // Each word splits at its '=': the character before it is the key and everything after is the
    // colour text, so a later entry for the same character replaces an earlier one.
    for (std::string w; words >> w;) {
        if (w.size() < 3 || w[1] != '=') fail(where, "legend entries are CHAR=COLOUR, not " + w);
        if (w[0] == '.') fail(where, "'.' is always transparent");
        into[w[0]] = w.substr(2);
    }
}

// Three forms: all digits is a palette index ("12" gives 12), "family:level" goes to
// Colours::shade ("earth:1" gives shade("earth", 1)), and a bare name goes to Colours::entry.
uint8_t colour_of(const std::string& text, const Colours& c, const std::string& where) {
    try {
        if (text.find_first_not_of("0123456789") == std::string::npos) {
            const int v = std::stoi(text);
            if (v < 0 || v > 255) fail(where, "palette index out of range: " + text);
            return uint8_t(v);
        }
        const auto colon = text.find(':');
        if (colon == std::string::npos) return c.entry(text);
        return c.shade(text.substr(0, colon), std::stoi(text.substr(colon + 1)));
    } catch (const std::invalid_argument&) {
        fail(where, "bad colour " + text);
    } catch (const std::runtime_error& e) {
        fail(where, e.what());
    }
}

}  // namespace

PixelFile read_pixel_file(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    PixelFile file;
    // Legend entries given outside any picture; each sprite starts with a copy of them as they
    // stand at its sprite line, so a shared entry given later reaches only later pictures.
    std::map<char, std::string> shared;
    PixelSprite* open = nullptr;  // the picture whose rows are being read
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        const std::string where = path + ":" + std::to_string(n);
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos) {
            open = nullptr;  // a blank line ends a picture's rows
            continue;
        }
        if (line[first] == '#') continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "legend") {
            // A legend line belongs to the open picture; after a blank line it goes to the shared
            // legend instead.
            read_legend(words, open ? open->legend : shared, where);
        } else if (key == "sprite") {
            std::string name;
            if (!(words >> name)) fail(where, "sprite needs a name");
            if (file.count(name)) fail(where, "picture " + name + " drawn twice");
            open = &file[name];
            open->legend = shared;
            open->where = where;
        } else if (key == "copy") {
            std::string name, from;
            if (!(words >> name >> from)) fail(where, "expected 'copy NAME FROM [family=family ...]'");
            auto src = file.find(from);
            if (src == file.end()) fail(where, "no picture " + from + " above to copy");
            PixelSprite s = src->second;
            s.where = where;
            for (std::string swap; words >> swap;) {
                const auto eq = swap.find('=');
                if (eq == std::string::npos) fail(where, "expected family=family, not " + swap);
                const std::string a = swap.substr(0, eq), b = swap.substr(eq + 1);
                // Swaps apply in the order listed and match whole families only: with gold=grey,
                // "gold" and "gold:9" become "grey" and "grey:9" while "golden:3" stays, and a
                // later swap also sees what an earlier one produced.
                for (auto& [ch, text] : s.legend)
                    if (text == a || text.rfind(a + ":", 0) == 0) text = b + text.substr(a.size());
            }
            if (!file.emplace(name, s).second) fail(where, "picture " + name + " drawn twice");
            // A copy has no rows of its own, so any row after it fails until the next sprite line.
            open = nullptr;
        } else {
            if (!open) fail(where, "a picture row outside a sprite");
            // Leading blanks were skipped by starting at `first`; trailing spaces and carriage
            // returns are cut so the width check compares only drawn characters.
            std::string row = line.substr(first);
            while (!row.empty() && (row.back() == ' ' || row.back() == '\r')) row.pop_back();
            if (!open->rows.empty() && row.size() != open->rows[0].size())
                fail(where, "rows of one picture must all be as wide as its first");
            open->rows.push_back(row);
        }
    }
    return file;
}

Canvas render_pixels(const PixelFile& file, const std::string& name, const Colours& c) {
    auto it = file.find(name);
    // A picture with no rows counts as missing, since the canvas size comes from its first row.
    if (it == file.end() || it->second.rows.empty()) throw std::runtime_error("no pixel picture '" + name + "'");
    const PixelSprite& s = it->second;
    Canvas k(int(s.rows[0].size()), int(s.rows.size()));
    for (int y = 0; y < k.h(); ++y)
        for (int x = 0; x < k.w(); ++x) {
            const char ch = s.rows[size_t(y)][size_t(x)];
            if (ch == '.') continue;
            auto l = s.legend.find(ch);
            if (l == s.legend.end()) fail(s.where, std::string("no legend entry for '") + ch + "' in " + name);
            k.put(x, y, colour_of(l->second, c, s.where));
        }
    return k;
}

}  // namespace mkdat
