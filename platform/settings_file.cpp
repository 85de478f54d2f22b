// settings_file.cpp -- reading the settings file: checked as plain text first, then parsed line by line
#include "platform/settings_file.h"

#include "level/text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// Blanks are only space, tab and carriage return, so a line from a file with CRLF endings loses
// its '\r' here; newlines never reach this, since parse_settings has already split the text at
// them.
std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// The lambda takes unsigned char so that bytes above 127 reach std::tolower as non-negative
// values.
std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool is_name(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.';
    });
}

// The whole of a plain file of at most `limit` bytes; false with a reason otherwise.
bool read_small_file(const std::string& path, std::size_t limit, std::string& out, std::string& reason) {
    // O_NONBLOCK: opening a pipe must not wait for a writer; a plain file reads as usual.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    // The type check uses fstat on the open descriptor rather than the path, so the file that was
    // checked is the one that is read.
    struct stat st;
    bool ok = fstat(fd, &st) == 0;
    if (!ok) reason = std::strerror(errno);
    if (ok && !S_ISREG(st.st_mode)) {
        reason = "not a plain file";
        ok = false;
    }
    out.clear();
    char buffer[4096];
    // EINTR retries the read and end of file stops the loop. With the 64 KiB limit of 65536 bytes,
    // a file of 65537 bytes reaches 65536 after sixteen full reads; the seventeenth read brings 1
    // more byte, which fails as "larger than 64 KiB".
    while (ok) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = std::strerror(errno);
            ok = false;
        } else if (n == 0) {
            break;
        } else if (out.size() + static_cast<std::size_t>(n) > limit) {
            reason = "larger than " + std::to_string(limit / 1024) + " KiB";
            ok = false;
        } else {
            out.append(buffer, static_cast<std::size_t>(n));
        }
    }
    // Each path after a successful open comes here, so the descriptor is closed whether the read
    // succeeded or not.
    close(fd);
    return ok;
}

}  // namespace

// `section` carries over from line to line. `line_no` counts every line, blank and comment lines
// included, so warnings and Setting::line match the line an editor shows.
std::vector<Setting> parse_settings(std::string_view text, const std::string& name, std::vector<std::string>& warnings) {
    std::vector<Setting> settings;
    std::string section;
    int line_no = 0;
    while (!text.empty()) {
        // A last line without '\n' gives npos, which the min turns into the text's size. For "a=1"
        // end is 3, the whole rest is consumed, and the loop ends.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++line_no;
        // Cutting at the first '#' means no value can contain '#'.
        line = trimmed(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        const auto fault = [&](const std::string& what) {
            warnings.push_back(name + ":" + std::to_string(line_no) + ": " + what + "; line ignored");
        };
        if (line.front() == '[') {
            // The ']' is dropped only when present. "[Display]" gives section "display". "[" gives
            // an empty inside, which is_name refuses. A refused header leaves the previous section
            // in effect.
            const std::string_view inside = trimmed(line.substr(1, line.size() - 1 - (line.back() == ']')));
            if (line.back() != ']' || !is_name(inside))
                fault("\"" + level::shown(line) + "\" is not a section name in [ ]");
            else
                section = lower(inside);
            continue;
        }
        const std::size_t equals = line.find('=');
        // Without '=' the whole line stands as the key, only so that the check below fails.
        const std::string_view key = equals == std::string_view::npos ? line : trimmed(line.substr(0, equals));
        if (equals == std::string_view::npos || !is_name(key)) {
            fault("\"" + level::shown(line) + "\" is not a key = value line");
            continue;
        }
        // The value may be empty ("scale =") and keeps its case; only section and key are lowered.
        settings.push_back({section, lower(key), std::string(trimmed(line.substr(equals + 1))), line_no});
    }
    return settings;
}

std::vector<Setting> load_settings(const std::string& path, std::vector<std::string>& warnings) {
    struct stat st;
    // Only ENOENT counts as missing. Any other stat failure goes on to read_small_file, which
    // reports its own reason.
    if (path.empty() || (stat(path.c_str(), &st) != 0 && errno == ENOENT)) return {};
    std::string text, reason;
    if (!read_small_file(path, settings_max_bytes, text, reason)) {
        warnings.push_back(path + ": " + reason + "; settings not read");
        return {};
    }
    std::size_t bad = 0;
    if (!level::is_text(text, bad)) {
        const long line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(bad), '\n');
        warnings.push_back(path + ":" + std::to_string(line) + ": not text (byte " +
                           level::shown(text.substr(bad, 1)) + "); settings not read");
        return {};
    }
    return parse_settings(text, path, warnings);
}

void warn_unknown(const std::vector<Setting>& settings, std::initializer_list<KnownSection> known,
                  const std::string& name, std::vector<std::string>& warnings) {
    // Settings come in line order, so the set lets only the first line of each section and key
    // pair warn.
    std::set<std::pair<std::string, std::string>> warned;
    for (const Setting& s : settings) {
        bool is_known = false;
        for (const KnownSection& k : known)
            if (s.section == k.name)
                for (const char* key : k.keys) is_known = is_known || s.key == key;
        if (is_known || !warned.insert({s.section, s.key}).second) continue;
        const std::string where = s.section.empty() ? "before any section" : "in [" + s.section + "]";
        warnings.push_back(name + ":" + std::to_string(s.line) + ": unknown setting \"" + level::shown(s.key) +
                           "\" " + where + "; ignored");
    }
}

// The scan does not stop at the first match, so a key given twice yields its last line.
const Setting* find_setting(const std::vector<Setting>& settings, std::string_view section, std::string_view key) {
    const Setting* found = nullptr;
    for (const Setting& s : settings)
        if (s.section == section && s.key == key) found = &s;
    return found;
}

}  // namespace platform
