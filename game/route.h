// route.h -- a route or a recording: the keys held in each tick of play, as run-length text
#pragma once

#include "level/timing.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace game {

// The keys of one tick, as the simulation's key bits (S left, D right, Space jump, M club).
using Keys = uint8_t;

// The most ticks one line may give, and the most a whole route may hold (24 hours of play): the
// reader refuses more, and the writer splits a longer run over several lines.
inline constexpr long max_run_ticks = 1'000'000;
inline constexpr long max_route_ticks = 24L * 60 * 60 * 1000 / level::tick_ms;

// Text form, one run a line: the keys held ("none", or names joined by '+' out of left, right,
// jump, club) and for how many ticks (1 to max_run_ticks); '#' starts a comment. Read line by line,
// each run checked against the total before it is taken. False with "file:line: fault" on a fault,
// `out` then unchanged.
bool parse_route(std::istream& in, const std::string& file, std::vector<Keys>& out, std::string& error);
bool parse_route(const std::string& text, const std::string& file, std::vector<Keys>& out, std::string& error);

// The route file at `path`, read as parse_route does; a pipe, a device or a folder is refused
// without being waited on.
bool read_route(const std::string& path, std::vector<Keys>& out, std::string& error);

// Receives the text of a route in pieces; false stops the writing.
using RouteSink = bool (*)(void* context, const char* bytes, std::size_t size);

// Writes the text of `count` ticks of `keys`, after a `comment` line (given a leading "# ") when
// not null, through `sink` in pieces, allocating nothing. False when the sink said stop.
bool write_route(const Keys* keys, std::size_t count, const char* comment, RouteSink sink, void* context);

// The text form of `keys`, after `comment` lines (each given a leading "# ").
std::string format_route(const std::vector<Keys>& keys, const std::vector<std::string>& comment = {});

// "left+jump" and the like; "none" for no key.
std::string key_names(Keys keys);

}  // namespace game
