// route_fuzz.cpp -- the route reader on any bytes, and a route written then read: the reader ends,
// stays within its limits, and gives back exactly what the writer wrote
#include "game/route.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Every accepted text means what its own rewriting means.
void read_any(const std::string& text) {
    std::vector<game::Keys> keys, again;
    std::string error;
    if (!game::parse_route(text, "fuzz", keys, error)) {
        if (error.empty() || error.size() > 400 || error.find('\n') != std::string::npos) std::abort();
        return;
    }
    if (static_cast<long>(keys.size()) > game::max_route_ticks) std::abort();
    if (!game::parse_route(game::format_route(keys), "again", again, error) || again != keys) std::abort();
}

// The bytes as runs: a key set and a length, mostly short, a few longer than a line may give, up to
// the whole limit.
void write_then_read(const uint8_t* data, size_t size) {
    std::vector<game::Keys> keys;
    for (size_t i = 0; i + 1 < size; i += 2) {
        const long length = data[i + 1] < 250 ? data[i + 1] + 1L : game::max_run_ticks - 2 + (data[i + 1] - 250L) * 999'999;
        if (static_cast<long>(keys.size()) + length > game::max_route_ticks) break;
        keys.insert(keys.end(), static_cast<size_t>(length), static_cast<game::Keys>(data[i] & 15));
    }
    std::vector<game::Keys> back;
    std::string error;
    if (!game::parse_route(game::format_route(keys, {"written by the fuzz target"}), "fuzz", back, error)) std::abort();
    if (back != keys) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    read_any(std::string(reinterpret_cast<const char*>(data), size));
    write_then_read(data, size);
    return 0;
}
