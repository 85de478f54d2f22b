// level_source.cpp -- reads and writes the text form of a level
#include "level_source.h"

#include "families.h"

#include "level/text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace lvtool {

using namespace level;

namespace {

// Characters handed out by format_source, most readable first; '.' is kept for empty cells, 'S'
// for the start, and the family characters below for their families.
constexpr char pool[] =
    "-_|/\\!?,'\"^`<>()[]{}~"
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRTUVWXYZ";

constexpr std::array<std::pair<const char*, char>, 8> family_chars = {{
    {"meadow", '='}, {"rock", '%'}, {"brick", '&'}, {"ashlar", '@'},
    {"snow", '*'}, {"deeprock", ':'}, {"dungeon", '+'}, {"sandstone", ';'},
}};

// What a legend character stands for: a cell code, or a family.
struct Entry {
    int code = empty;
    const Family* family = nullptr;
};

std::string strip_comment(const std::string& line) {
    const auto hash = line.find(" #");
    std::string s = line.substr(0, hash);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    return s;
}

// Text from the source as a message may show it: cut short, control bytes and bytes that are not
// text as \xNN, so that a binary file named by mistake gives a short, readable line.
std::string printable(const std::string& text) { return level::shown(text); }

std::string quoted(char c) { return "'" + printable(std::string(1, c)) + "'"; }

std::string family_list() {
    std::string s;
    for (int i = 0; i < family_count(); ++i) s += (i ? ", " : "") + std::string(family_name(family_at(i)));
    return s;
}

// One legend line, "C CODE" or "C FAMILY"; false with the fault in `what`.
bool legend_entry(const std::string& entry, char& ch, Entry& e, std::string& what) {
    if (entry.size() < 3 || entry[1] != ' ') {
        what = "a legend line is one character, a space, and a cell code or a tile family";
        return false;
    }
    ch = entry[0];
    std::istringstream words(entry.substr(2));
    std::string word, extra;
    words >> word;
    if (words >> extra) {
        what = "a legend line is one character, a space, and a cell code or a tile family";
        return false;
    }
    if (!word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-' || word[0] == '+')) {
        // Read whole, so that a number too large for a cell code is refused rather than wrapped.
        char* end = nullptr;
        errno = 0;
        const long long code = std::strtoll(word.c_str(), &end, 10);
        if (*end != '\0') {
            what = "'" + printable(word) + "' is not a whole number";
            return false;
        }
        if (errno == ERANGE || code < INT32_MIN || code > INT32_MAX || !valid_cell_code(static_cast<int>(code))) {
            what = "code " + printable(word) + " is not a picture of the data file";
            return false;
        }
        e.code = static_cast<int>(code);
        return true;
    }
    e.family = family_named(word);
    if (!e.family) {
        what = "'" + printable(word) + "' is neither a cell code nor a tile family (" + family_list() + ")";
        return false;
    }
    return true;
}

// Which cells belong to `f`, from a per-cell family (where set) or code.
Neighbours neighbours(const std::vector<const Family*>& member, const Family* f, int x, int y) {
    auto in = [&](int cx, int cy) {
        if (cx < 0 || cy < 0 || cx >= map_size || cy >= map_size) return true;  // the map's edge closes a block
        return member[cell_word(cx, cy)] == f;
    };
    return {in(x, y - 1),     in(x, y + 1),     in(x - 1, y),     in(x + 1, y),
            in(x - 1, y - 1), in(x + 1, y - 1), in(x - 1, y + 1), in(x + 1, y + 1)};
}

// What format_source keeps of an existing source: its opening comment, its legend in order with
// each line's comment, and the comments of its slot lines. Lines that do not parse are skipped.
struct Like {
    std::string header;
    struct Line {
        char ch;
        Entry e;
        std::string comment;
    };
    std::vector<Line> legend;
    std::map<int, std::pair<int, std::string>> slot_comment;  // slot: its type, the comment
};

// A line's comment with the blanks before it, as written.
std::string comment_of(const std::string& line) {
    const std::string rest = line.substr(strip_comment(line).size());
    return rest.find('#') == std::string::npos ? "" : rest;
}

Like like_of(const std::string& text) {
    Like out;
    std::istringstream in(text);
    enum { header, body, legend } at = header;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l[0] == '#') {
            if (at == header) out.header += l + "\n";
            continue;
        }
        const std::string body_text = strip_comment(l);
        if (at != legend) {
            at = body_text == "legend" ? legend : body;
            int s = 0, type = 0;
            if (std::sscanf(body_text.c_str(), "slot %d %d", &s, &type) == 2 && !comment_of(l).empty())
                out.slot_comment[s] = {type, comment_of(l)};
            continue;
        }
        if (body_text == "end") {
            at = body;
            continue;
        }
        char ch = 0;
        Entry e;
        std::string what;
        if (legend_entry(body_text, ch, e, what)) out.legend.push_back({ch, e, comment_of(l)});
    }
    return out;
}

}  // namespace

namespace {

// One reading of a source, top to bottom. Each keyword's lines have a step of their own; the image
// is built aside and handed out only when the whole source is sound.
class Parser {
public:
    Parser(const std::string& text, const std::string& file) : file_(file) {
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();  // a source saved with CRLF line ends
            lines_.push_back(l);
        }
    }

    bool run(Image& out, std::string& error) {
        std::string l;
        while (next_line(l)) {
            const int at = line_number();
            const std::string body = strip_comment(l);
            if (body.empty()) continue;
            std::istringstream words(body);
            std::string keyword;
            words >> keyword;
            bool ok = true;
            if ((keyword == "legend" || keyword == "map" || keyword == "cells" || keyword == "enemies") &&
                !first_time(keyword, at))
                ok = false;
            else if (keyword == "legend")
                ok = legend_block(at);
            else if (keyword == "map")
                ok = map_block();
            else if (keyword == "cells")
                ok = cells_block();
            else if (keyword == "enemies")
                ok = enemies_line(words, at);
            else if (keyword == "slot")
                ok = slot_line(words, at);
            else
                ok = fault(at, "unknown line '" + printable(body) + "'");
            if (!ok) {
                error = error_;
                return false;
            }
        }
        const int last = std::max(1, static_cast<int>(lines_.size()));  // an empty source: its line 1
        if (!have_map_ || !have_count_) {
            error = file_ + ":" + std::to_string(last) + ": " + (have_map_ ? "no enemies line" : "no map");
            return false;
        }
        shape_families();
        const Status st = validate(image_);
        if (!st.ok) {
            fault(last, st.text);
            error = error_;
            return false;
        }
        out = image_;
        return true;
    }

private:
    int line_number() const { return static_cast<int>(next_); }

    // The next line that is not a whole-line comment.
    bool next_line(std::string& l) {
        while (next_ < lines_.size()) {
            l = lines_[next_++];
            if (!l.empty() && l[0] == '#') continue;
            return true;
        }
        return false;
    }

    // A section given a second time would silently replace or merge with the first.
    bool first_time(const std::string& keyword, int at) {
        const std::string section = keyword == "cells" ? "map" : keyword;  // the two forms of one map
        const auto [seen, fresh] = sections_.emplace(section, at);
        if (fresh) return true;
        return fault(at, "a second " + (section == "enemies" ? std::string("enemies line") : section) +
                             " (the first is on line " + std::to_string(seen->second) + ")");
    }

    bool fault(int line, const std::string& what) {
        error_ = file_ + ":" + std::to_string(line) + ": " + what;
        return false;
    }

    // Whatever follows the words a line takes is a mistake, not something to drop quietly.
    bool nothing_left(std::istringstream& words, int at, const char* shape) {
        std::string rest;
        if (!(words >> rest)) return true;
        return fault(at, std::string(shape) + "; '" + printable(rest) + "' is left over");
    }

    bool legend_block(int at) {
        std::string l;
        while (true) {
            if (!next_line(l)) return fault(at, "legend without end");
            const std::string entry = strip_comment(l);
            if (entry == "end") return true;
            if (entry.empty()) continue;
            char ch = 0;
            Entry e;
            std::string what;
            if (!legend_entry(entry, ch, e, what)) return fault(line_number(), what);
            if (!legend_.emplace(ch, e).second) return fault(line_number(), quoted(ch) + " is in the legend twice");
        }
    }

    bool map_block() {
        for (int y = 0; y < map_size; ++y) {
            if (next_ >= lines_.size()) return fault(line_number(), "the map needs 100 rows");
            const std::string& row = lines_[next_++];
            if (row.size() != static_cast<std::size_t>(map_size))
                return fault(line_number(), "map row " + std::to_string(y) + " has " + std::to_string(row.size()) +
                                                " characters, not 100");
            for (int x = 0; x < map_size; ++x) {
                const auto found = legend_.find(row[x]);
                if (found == legend_.end())
                    return fault(line_number(), quoted(row[x]) + " at column " + std::to_string(x) + " is not in the legend");
                const Entry& e = found->second;
                image_[cell_word(x, y)] = e.code;
                member_[cell_word(x, y)] = e.family ? e.family : family_of(e.code);
                shaped_[cell_word(x, y)] = e.family != nullptr;
            }
        }
        std::string l;
        if (!next_line(l) || strip_comment(l) != "end")
            return fault(line_number(), "the map's 100 rows must be followed by end");
        have_map_ = true;
        return true;
    }

    // The map as cell codes, 100 rows of 100 numbers: for a level with more kinds of cell than a
    // legend has characters for.
    bool cells_block() {
        for (int y = 0; y < map_size; ++y) {
            if (next_ >= lines_.size()) return fault(line_number(), "the cells need 100 rows");
            std::istringstream row(lines_[next_++]);
            for (int x = 0; x < map_size; ++x) {
                std::string word;
                if (!(row >> word)) return fault(line_number(), "cells row " + std::to_string(y) + " has " +
                                                                    std::to_string(x) + " codes, not 100");
                char ch = 0;
                Entry e;
                std::string what;
                if (!legend_entry("x " + word, ch, e, what) || e.family) return fault(line_number(), what.empty() ? "'" + printable(word) + "' is not a cell code" : what);
                image_[cell_word(x, y)] = e.code;
                member_[cell_word(x, y)] = family_of(e.code);
            }
            std::string rest;
            if (row >> rest) return fault(line_number(), "cells row " + std::to_string(y) + " has more than 100 codes");
        }
        std::string l;
        if (!next_line(l) || strip_comment(l) != "end")
            return fault(line_number(), "the cells' 100 rows must be followed by end");
        have_map_ = true;
        return true;
    }

    bool enemies_line(std::istringstream& words, int at) {
        constexpr const char* shape = "enemies takes the highest slot in use, 0..300";
        int n = -1;
        if (!(words >> n) || n < 0 || n > max_ncount) return fault(at, shape);
        if (!nothing_left(words, at, shape)) return false;
        image_[ncount_word] = n;
        have_count_ = true;
        return true;
    }

    bool slot_line(std::istringstream& words, int at) {
        constexpr const char* shape = "slot takes: number type x y x2 extra";
        int s = -1;
        Placement p;
        if (!(words >> s >> p.type >> p.x >> p.y >> p.x2 >> p.extra)) return fault(at, shape);
        if (!nothing_left(words, at, shape)) return false;
        if (s < 0 || s >= slots) return fault(at, "slot number outside 0..300");
        if (p.type < empty || p.type >= enemy_types) return fault(at, "enemy type outside -1..13");
        if (slot_seen_[s]) return fault(at, "slot " + std::to_string(s) + " given twice");
        slot_seen_[s] = true;
        set_slot(image_, s, p);
        return true;
    }

    // Family cells take their shape once the whole map is known.
    void shape_families() {
        for (int x = 0; x < map_size; ++x)
            for (int y = 0; y < map_size; ++y) {
                const int w = cell_word(x, y);
                if (shaped_[w]) image_[w] = shape_code(*member_[w], neighbours(member_, member_[w], x, y));
            }
    }

    std::string file_;
    std::vector<std::string> lines_;
    std::size_t next_ = 0;  // index of the next line to read; after a read, the 1-based number of that line
    std::string error_;
    Image image_ = new_image();
    std::map<char, Entry> legend_;
    std::vector<const Family*> member_ = std::vector<const Family*>(cells, nullptr);  // the family each cell joins
    std::vector<bool> shaped_ = std::vector<bool>(cells, false);  // cells that take their family's shape
    bool have_map_ = false, have_count_ = false;
    std::map<std::string, int> sections_;  // each section's first line
    std::array<bool, slots> slot_seen_{};
};

}  // namespace

bool parse_source(const std::string& text, const std::string& file, Image& out, std::string& error) {
    return Parser(text, file).run(out, error);
}

namespace {

// The legend, in the order of `like` with its comments and then the new lines, and the map in its
// characters.
void write_legend_and_map(std::ostringstream& out, const Like& like, std::map<char, std::string>& lines,
                          const std::vector<char>& row_chars) {
    out << "legend\n";
    for (const Like::Line& line : like.legend) {
        const auto found = lines.find(line.ch);
        if (found == lines.end()) continue;
        out << line.ch << ' ' << found->second << line.comment << '\n';
        lines.erase(found);
    }
    for (const auto& [ch, what] : lines) out << ch << ' ' << what << '\n';
    out << "end\nmap\n";
    for (int y = 0; y < map_size; ++y) {
        for (int x = 0; x < map_size; ++x) out << row_chars[cell_word(x, y)];
        out << '\n';
    }
    out << "end\n";
}

}  // namespace

bool format_source(const Image& image, std::string& text, const std::string& like_text) {
    const Like like = like_of(like_text);
    std::vector<const Family*> member(cells, nullptr);
    for (int w = 0; w < cells; ++w) member[w] = family_of(image[w]);
    // Characters: those of `like` first, then the defaults, then the pool for what is left.
    std::map<const Family*, char> family_char;
    std::map<int, char> code_char;
    std::set<char> taken;
    for (const Like::Line& line : like.legend) {
        if (taken.count(line.ch)) continue;
        const bool fresh = line.e.family ? family_char.emplace(line.e.family, line.ch).second
                                         : code_char.emplace(line.e.code, line.ch).second;
        if (fresh) taken.insert(line.ch);
    }
    for (const auto& [name, ch] : family_chars) taken.insert(ch);
    taken.insert('.');
    taken.insert('S');
    for (const auto& [name, ch] : family_chars)
        if (!family_char.count(family_named(name))) family_char[family_named(name)] = ch;
    code_char.emplace(empty, '.');
    code_char.emplace(obj::start_marker, 'S');

    std::vector<char> row_chars(cells);
    std::map<char, std::string> lines;  // the legend, as written
    std::size_t next = 0;
    bool as_cells = false;  // more kinds of cell than the legend has characters: the map as codes
    for (int x = 0; x < map_size && !as_cells; ++x)
        for (int y = 0; y < map_size && !as_cells; ++y) {
            const int w = cell_word(x, y);
            const Family* f = member[w];
            if (f && shape_code(*f, neighbours(member, f, x, y)) == image[w]) {
                row_chars[w] = family_char[f];
                lines[family_char[f]] = family_name(*f);
                continue;
            }
            if (!code_char.count(image[w])) {
                while (next < sizeof pool - 1 && taken.count(pool[next])) ++next;
                if (next == sizeof pool - 1) {
                    as_cells = true;
                    break;
                }
                code_char[image[w]] = pool[next];
                taken.insert(pool[next]);
            }
            row_chars[w] = code_char[image[w]];
            lines[row_chars[w]] = std::to_string(image[w]);
        }
    std::ostringstream out;
    if (!like.header.empty())
        out << like.header;
    else if (as_cells)
        out << "# A level with more kinds of cell than a legend can name: the cells are 100 rows of 100 cell\n"
               "# codes (row 0 at the top); each slot line is: slot number, enemy type, column, row, second\n"
               "# column, its row.\n";
    else
        out << "# A level: the legend maps each map character to a cell code, or to a tile family whose cells\n"
               "# take the shape their neighbours call for; the map is 100 rows of 100 columns (row 0 at the top);\n"
               "# each slot line is: slot number, enemy type, column, row, second column, its row.\n";
    if (as_cells) {
        out << "cells\n";
        for (int y = 0; y < map_size; ++y) {
            for (int x = 0; x < map_size; ++x) out << (x ? " " : "") << image[cell_word(x, y)];
            out << '\n';
        }
        out << "end\n";
    } else {
        write_legend_and_map(out, like, lines, row_chars);
    }
    out << "enemies " << image[ncount_word] << '\n';
    for (int s = 0; s < slots; ++s) {
        const Placement p = slot(image, s);
        if (p.type == empty && p.x == empty && p.y == empty && p.x2 == empty && p.extra == empty) continue;
        out << "slot " << s << ' ' << p.type << ' ' << p.x << ' ' << p.y << ' ' << p.x2 << ' ' << p.extra;
        const auto c = like.slot_comment.find(s);
        if (c != like.slot_comment.end() && c->second.first == p.type) out << c->second.second;
        out << '\n';
    }
    text = out.str();
    return true;
}

}  // namespace lvtool
