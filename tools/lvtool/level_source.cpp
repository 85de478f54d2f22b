// level_source.cpp -- reads and writes the text form of a level
#include "level_source.h"

#include <array>
#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

namespace level {

namespace {

// Characters handed out by format_source, most readable first; '.' is kept for empty cells.
constexpr char pool[] =
    "=-_|/\\+*%&@$!?:;,'\"^`<>()[]{}~"
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRTUVWXYZ";

std::string strip_comment(const std::string& line) {
    const auto hash = line.find(" #");
    std::string s = line.substr(0, hash);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    return s;
}

bool fault(std::string& error, const std::string& file, int line, const std::string& what) {
    error = file + ":" + std::to_string(line) + ": " + what;
    return false;
}

}  // namespace

bool parse_source(const std::string& text, const std::string& file, Image& out, std::string& error) {
    std::vector<std::string> lines;
    {
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
    }
    Image image = new_image();
    std::map<char, int> legend;
    bool have_map = false, have_count = false;
    std::array<bool, slots> slot_seen{};
    std::size_t i = 0;
    auto next_line = [&](std::string& l) {
        while (i < lines.size()) {
            l = lines[i++];
            if (!l.empty() && l[0] == '#') continue;
            return true;
        }
        return false;
    };
    std::string l;
    while (next_line(l)) {
        const int at = static_cast<int>(i);
        const std::string body = strip_comment(l);
        if (body.empty()) continue;
        std::istringstream words(body);
        std::string keyword;
        words >> keyword;
        if (keyword == "legend") {
            while (true) {
                if (!next_line(l)) return fault(error, file, at, "legend without end");
                const std::string entry = strip_comment(l);
                if (entry == "end") break;
                if (entry.empty()) continue;
                int code = 0;
                char extra = 0;
                if (entry.size() < 3 || entry[1] != ' ' ||
                    std::sscanf(entry.c_str() + 2, "%d %c", &code, &extra) != 1)
                    return fault(error, file, static_cast<int>(i), "a legend line is one character, a space and a cell code");
                if (!valid_cell_code(code))
                    return fault(error, file, static_cast<int>(i), "code " + std::to_string(code) + " is not a picture of the data file");
                if (!legend.emplace(entry[0], code).second)
                    return fault(error, file, static_cast<int>(i), std::string("'") + entry[0] + "' is in the legend twice");
            }
        } else if (keyword == "map") {
            for (int y = 0; y < map_size; ++y) {
                if (i >= lines.size()) return fault(error, file, static_cast<int>(i), "the map needs 100 rows");
                const std::string row = lines[i++];
                const int row_line = static_cast<int>(i);
                if (row.size() != static_cast<std::size_t>(map_size))
                    return fault(error, file, row_line, "map row " + std::to_string(y) + " has " +
                                 std::to_string(row.size()) + " characters, not 100");
                for (int x = 0; x < map_size; ++x) {
                    const auto found = legend.find(row[x]);
                    if (found == legend.end())
                        return fault(error, file, row_line, std::string("'") + row[x] + "' at column " +
                                     std::to_string(x) + " is not in the legend");
                    image[cell_word(x, y)] = found->second;
                }
            }
            if (!next_line(l) || strip_comment(l) != "end")
                return fault(error, file, static_cast<int>(i), "the map's 100 rows must be followed by end");
            have_map = true;
        } else if (keyword == "enemies") {
            int n = -1;
            if (!(words >> n) || n < 0 || n > max_ncount)
                return fault(error, file, at, "enemies takes the highest slot in use, 0..300");
            image[ncount_word] = n;
            have_count = true;
        } else if (keyword == "slot") {
            int s = -1;
            Placement p;
            if (!(words >> s >> p.type >> p.x >> p.y >> p.x2 >> p.extra))
                return fault(error, file, at, "slot takes: number type x y x2 extra");
            if (s < 0 || s >= slots) return fault(error, file, at, "slot number outside 0..300");
            if (p.type < empty || p.type >= enemy_types)
                return fault(error, file, at, "enemy type outside -1..13");
            if (slot_seen[s]) return fault(error, file, at, "slot " + std::to_string(s) + " given twice");
            slot_seen[s] = true;
            set_slot(image, s, p);
        } else {
            return fault(error, file, at, "unknown line '" + body + "'");
        }
    }
    if (!have_map) return fault(error, file, static_cast<int>(lines.size()), "no map");
    if (!have_count) return fault(error, file, static_cast<int>(lines.size()), "no enemies line");
    const Status st = validate(image);
    if (!st.ok) return fault(error, file, static_cast<int>(lines.size()), st.text);
    out = image;
    return true;
}

bool format_source(const Image& image, std::string& text) {
    std::map<int, char> chars{{empty, '.'}, {obj::start_marker, 'S'}};
    std::size_t next = 0;
    for (int w = 0; w < cells; ++w) {
        const int code = image[w];
        if (chars.count(code)) continue;
        if (next == sizeof pool - 1) return false;
        chars[code] = pool[next++];
    }
    std::ostringstream out;
    out << "# A level: the legend maps map characters to cell codes, the map is 100 rows of 100\n"
           "# columns (row 0 at the top), and each slot line is: slot type x y x2 extra.\n";
    out << "legend\n";
    for (const auto& [code, c] : chars) out << c << ' ' << code << '\n';
    out << "end\nmap\n";
    for (int y = 0; y < map_size; ++y) {
        for (int x = 0; x < map_size; ++x) out << chars[image[cell_word(x, y)]];
        out << '\n';
    }
    out << "end\n";
    out << "enemies " << image[ncount_word] << '\n';
    for (int s = 0; s < slots; ++s) {
        const Placement p = slot(image, s);
        if (p.type == empty && p.x == empty && p.y == empty && p.x2 == empty && p.extra == empty) continue;
        out << "slot " << s << ' ' << p.type << ' ' << p.x << ' ' << p.y << ' ' << p.x2 << ' ' << p.extra << '\n';
    }
    text = out.str();
    return true;
}

}  // namespace level
