// route.cpp -- reads and writes routes and recordings: runs of held keys, one a line
#include "game/route.h"

#include "game/sim.h"
#include "level/regular_file.h"
#include "level/text.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <istream>
#include <sstream>
#include <unistd.h>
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

// Splits the word at each '+' and needs every piece to name a key not yet taken, so "left+left",
// "left+" and an empty word all fail. The `at <= size` bound lets an empty last piece be checked.
// Example: "jump+club" gives 4 | 8 = 12.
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

// The names of `keys` into `out` ("none" for no key), without allocating.
void names_into(Keys keys, char* out, std::size_t size) {
    // The names follow the table's order, whatever order they were read in. Each strncat bound
    // leaves room for the terminator. Bits outside the table, such as Esc, add no name, so a key
    // set with only such bits gives "none".
    out[0] = '\0';
    for (const auto& [n, bit] : names)
        if (keys & bit) {
            if (out[0]) std::strncat(out, "+", size - std::strlen(out) - 1);
            std::strncat(out, n, size - std::strlen(out) - 1);
        }
    if (!out[0]) std::snprintf(out, size, "none");
}

}  // namespace

std::string key_names(Keys keys) {
    // The longest text, "left+right+jump+club", is 20 characters, so it fits here.
    char text[32];
    names_into(keys, text, sizeof text);
    return text;
}

bool parse_route(std::istream& in, const std::string& file, std::vector<Keys>& out, std::string& error) {
    // Runs build up in a local vector, so `out` stays as it was when any line fails.
    std::vector<Keys> keys;
    int line_no = 0;
    for (std::string line; std::getline(in, line);) {
        ++line_no;
        auto fault = [&](const std::string& what) {
            error = file + ":" + std::to_string(line_no) + ": " + what;
            return false;
        };
        // Anything after '#' is dropped. A line left blank is skipped but still counted, so a
        // fault names the file's own line.
        const std::string body = line.substr(0, line.find('#'));
        std::istringstream words(body);
        std::string name;
        if (!(words >> name)) continue;
        Keys k = sim::none;
        if (!parse_keys(name, k))
            return fault("'" + level::shown(name) +
                         "' is not a key set: none, or left, right, jump, club joined by '+'");
        long ticks = 0;
        std::string rest;
        // A trailing word after the count is refused as well. For example, "right 3 # walk" adds
        // three ticks of 2.
        if (!(words >> ticks) || ticks < 1 || ticks > max_run_ticks || (words >> rest))
            return fault("a run is a key set and a count of ticks, 1 to " + std::to_string(max_run_ticks));
        // The total is checked before inserting, so an oversized route is refused before it
        // allocates. The sum cannot overflow a long, because both parts are bounded.
        if (static_cast<long>(keys.size()) + ticks > max_route_ticks)
            return fault("the route is longer than 24 hours of play (" + std::to_string(max_route_ticks) + " ticks)");
        keys.insert(keys.end(), static_cast<std::size_t>(ticks), k);
    }
    // bad() is set only by a failed read, unlike the eof and fail flags that getline sets at the
    // end.
    if (in.bad()) {
        error = file + ": cannot read: " + std::strerror(errno);
        return false;
    }
    out = std::move(keys);
    return true;
}

bool parse_route(const std::string& text, const std::string& file, std::vector<Keys>& out, std::string& error) {
    std::istringstream in(text);
    return parse_route(in, file, out, error);
}

bool read_route(const std::string& path, std::vector<Keys>& out, std::string& error) {
    int fd = -1;
    const level::Status opened = level::open_regular(path.c_str(), fd);
    if (!opened.ok) {
        error = path + ": " + opened.text;
        return false;
    }
    // The stream reads the descriptor that was checked, never the path again.
    std::FILE* f = fdopen(fd, "r");
    if (!f) {
        error = path + ": cannot read: " + std::strerror(errno);
        close(fd);
        return false;
    }
    // This buffer defines only underflow, refilled by fread 8 KB at a time. A read error looks
    // like the end of input, so ferror is checked after parsing.
    struct FileBuf : std::streambuf {
        std::FILE* f;
        char buffer[8192];
        explicit FileBuf(std::FILE* file) : f(file) {}
        int_type underflow() override {
            const std::size_t n = std::fread(buffer, 1, sizeof buffer, f);
            if (n == 0) return traits_type::eof();
            setg(buffer, buffer, buffer + n);
            return traits_type::to_int_type(buffer[0]);
        }
    } buf(f);
    std::istream in(&buf);
    const bool ok = parse_route(in, path, out, error);
    const bool read_fault = std::ferror(f) != 0;
    std::fclose(f);
    // A parse fault keeps its own message; the read fault is reported only when parsing succeeded.
    if (ok && read_fault) {
        error = path + ": cannot read";
        return false;
    }
    return ok;
}

bool write_route(const Keys* keys, std::size_t count, const char* comment, RouteSink sink, void* context) {
    char line[64];
    if (comment) {
        if (!sink(context, "# ", 2) || !sink(context, comment, std::strlen(comment)) || !sink(context, "\n", 1))
            return false;
    }
    for (std::size_t i = 0; i < count;) {
        std::size_t j = i;
        // A run longer than a line may give goes on the next line.
        while (j < count && keys[j] == keys[i] && static_cast<long>(j - i) < max_run_ticks) ++j;
        char held[32];
        names_into(keys[i], held, sizeof held);
        // 64 bytes hold 20 characters of names, a space, at most seven digits and the newline.
        const int n = std::snprintf(line, sizeof line, "%s %zu\n", held, j - i);
        if (!sink(context, line, static_cast<std::size_t>(n))) return false;
        i = j;
    }
    return true;
}

std::string format_route(const std::vector<Keys>& keys, const std::vector<std::string>& comment) {
    std::string out;
    // A lambda with no captures converts to the plain function pointer that RouteSink needs.
    // Appending never fails, so the results below are ignored.
    const RouteSink append = [](void* context, const char* bytes, std::size_t size) {
        static_cast<std::string*>(context)->append(bytes, size);
        return true;
    };
    // A count of 0 writes only the comment line, so each comment becomes its own "# " line.
    for (const std::string& c : comment) write_route(nullptr, 0, c.c_str(), append, &out);
    write_route(keys.data(), keys.size(), nullptr, append, &out);
    return out;
}

}  // namespace game
