// settings_fuzz.cpp -- the settings reader on any bytes: it ends, every warning is one harmless line,
// and every setting it keeps is a clean key and value from an increasing line
#include "level/text.h"
#include "platform/settings_file.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> warnings;
    std::size_t bad = 0;
    // The file reader parses only text; the parser itself must survive anything.
    const bool text = level::is_text(bytes, bad);
    if (!text && bad >= size) std::abort();
    const std::vector<platform::Setting> settings = platform::parse_settings(bytes, "fuzz.cfg", warnings);
    platform::warn_unknown(settings, {{"display", {"scale", "fullscreen"}}}, "fuzz.cfg", warnings);
    for (const std::string& w : warnings)
        if (w.size() > 400 || !level::is_text(w, bad) || w.find('\n') != std::string::npos ||
            w.find('\r') != std::string::npos || w.find('\t') != std::string::npos)
            std::abort();
    int last = 0;
    for (const platform::Setting& s : settings) {
        if (s.line <= last || s.key.empty() || s.value.find('#') != std::string::npos ||
            s.value.find('\n') != std::string::npos || s.key.find('=') != std::string::npos)
            std::abort();
        last = s.line;
    }
    return 0;
}
