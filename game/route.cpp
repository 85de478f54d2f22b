// route.cpp -- reads and writes routes and recordings: runs of held keys, one a line
#include "game/route.h"

#include "game/sim.h"

#include <array>
#include <sstream>
#include <utility>

namespace game {

namespace {

namespace sim = game::sim;

constexpr std::array<std::pair<const char*, Keys>, 4> names = {{
    {"left", sim::key_s},
    {"right", sim::key_d},
    {"jump", sim::key_space},
    {"club", sim::key_m},
}};

bool parse_keys(const std::string& word, Keys& out) {
    out = sim::none;
    if (word == "none") return true;
    std::size_t at = 0;
    while (at <= word.size()) {
        const std::size_t plus = word.find('+', at);
        const std::string name = word.substr(at, plus == std::string::npos ? std::string::npos : plus - at);
        bool known = false;
        for (const auto& [n, bit] : names)
            if (name == n && (out & bit) == 0) {
                out |= bit;
                known = true;
            }
        if (!known) return false;
        if (plus == std::string::npos) break;
        at = plus + 1;
    }
    return true;
}

}  // namespace

std::string key_names(Keys keys) {
    std::string out;
    for (const auto& [n, bit] : names)
        if (keys & bit) out += (out.empty() ? "" : "+") + std::string(n);
    return out.empty() ? "none" : out;
}

bool parse_route(const std::string& text, const std::string& file, std::vector<Keys>& out, std::string& error) {
    std::istringstream in(text);
    std::vector<Keys> keys;
    int line_no = 0;
    for (std::string line; std::getline(in, line);) {
        ++line_no;
        const std::string body = line.substr(0, line.find('#'));
        std::istringstream words(body);
        std::string name;
        if (!(words >> name)) continue;
        auto fault = [&](const std::string& what) {
            error = file + ":" + std::to_string(line_no) + ": " + what;
            return false;
        };
        Keys k = sim::none;
        if (!parse_keys(name, k))
            return fault("'" + name + "' is not a key set: none, or left, right, jump, club joined by '+'");
        long ticks = 0;
        std::string rest;
        if (!(words >> ticks) || ticks < 1 || ticks > 1000000 || (words >> rest))
            return fault("a run is a key set and a count of ticks, 1 or more");
        keys.insert(keys.end(), static_cast<std::size_t>(ticks), k);
    }
    out = std::move(keys);
    return true;
}

std::string format_route(const std::vector<Keys>& keys, const std::vector<std::string>& comment) {
    std::ostringstream out;
    for (const std::string& c : comment) out << "# " << c << '\n';
    for (std::size_t i = 0; i < keys.size();) {
        std::size_t j = i;
        while (j < keys.size() && keys[j] == keys[i]) ++j;
        out << key_names(keys[i]) << ' ' << (j - i) << '\n';
        i = j;
    }
    return out.str();
}

}  // namespace game
