// route.h -- a route or a recording: the keys held in each tick of play, as run-length text
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// The keys of one tick, as the simulation's key bits (S left, D right, Space jump, M club).
using Keys = uint8_t;

// Text form, one run a line: the keys held ("none", or names joined by '+' out of left, right,
// jump, club) and for how many ticks; '#' starts a comment. False with "file:line: fault" on a fault.
bool parse_route(const std::string& text, const std::string& file, std::vector<Keys>& out, std::string& error);

// The text form of `keys`, after `comment` lines (each given a leading "# ").
std::string format_route(const std::vector<Keys>& keys, const std::vector<std::string>& comment = {});

// "left+jump" and the like; "none" for no key.
std::string key_names(Keys keys);

}  // namespace game
