// play_palette.h -- the play palette's fixed entries (the game's text colour and the ramp of pure blue
// over 192..254), and how a palette component shows on the display
#pragma once

#include <cstdint>

namespace level {

// A 6-bit palette component (0..63) as the display shows it in 8 bits: its top bits repeated below,
// so that 63 is full 255.
constexpr uint8_t eight_bits(int c) { return static_cast<uint8_t>((c << 2) | (c >> 4)); }

// Status line, "Bonus 1000" and the final score, drawn over colour 0.
constexpr int text_colour = 89;

// The ramp of pure blue that replaces entries 192..254 of palette 138 while the game plays.
constexpr int ramp_first = 192;
constexpr int ramp_last = 254;
constexpr int ramp_size = ramp_last - ramp_first + 1;

// The 6-bit blue component of ramp entry `entry` (63 at the first entry down to 1 at the last).
constexpr unsigned char ramp_blue(int entry) { return static_cast<unsigned char>(255 - entry); }

constexpr bool in_ramp(int entry) { return entry >= ramp_first && entry <= ramp_last; }

}  // namespace level
