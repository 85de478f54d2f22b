// item_types.h -- one row per item code: what taking it does and the sample it sounds; the game, the
// editor's legend of the power-ups and the README's item table all read it
#pragma once

#include "level/catalogue.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace level {

enum class Effect {
    points,  // score + 100
    extra_life,
    double_score,
    reset_timer,
    cancel_all,
    double_speed,
    triple_speed,
    reverse_keys,
    invincible,
    double_jump,
    die_in_60,
};

struct ItemType {
    Effect effect;
    int32_t sample;  // data-file sample played when the item is taken
};

constexpr int item_types = obj::item_last - obj::item_first + 1;  // 36

// Row i: item code 139 + i.
constexpr std::array<ItemType, item_types> item_table = {{
    {Effect::points, 524},        // 139
    {Effect::points, 524},        // 140
    {Effect::extra_life, 517},    // 141
    {Effect::points, 532},        // 142
    {Effect::points, 532},        // 143
    {Effect::points, 532},        // 144
    {Effect::reset_timer, 533},   // 145
    {Effect::points, 524},        // 146
    {Effect::double_speed, 534},  // 147
    {Effect::points, 524},        // 148
    {Effect::points, 524},        // 149
    {Effect::points, 524},        // 150
    {Effect::reverse_keys, 522},  // 151
    {Effect::die_in_60, 529},     // 152
    {Effect::triple_speed, 534},  // 153
    {Effect::die_in_60, 529},     // 154
    {Effect::points, 524},        // 155
    {Effect::points, 521},        // 156
    {Effect::points, 524},        // 157
    {Effect::points, 524},        // 158
    {Effect::points, 532},        // 159
    {Effect::points, 524},        // 160
    {Effect::points, 524},        // 161
    {Effect::invincible, 527},    // 162
    {Effect::points, 524},        // 163
    {Effect::double_jump, 523},   // 164
    {Effect::points, 532},        // 165
    {Effect::points, 532},        // 166
    {Effect::points, 524},        // 167
    {Effect::points, 524},        // 168
    {Effect::points, 524},        // 169
    {Effect::points, 524},        // 170
    {Effect::points, 534},        // 171
    {Effect::cancel_all, 526},    // 172
    {Effect::points, 532},        // 173
    {Effect::double_score, 519},  // 174
}};

// The sample column, as the table the game indexes: item code c sounds smple[c - 139].
constexpr std::array<int32_t, item_types> smple = [] {
    std::array<int32_t, item_types> out{};
    for (int i = 0; i < item_types; ++i) out[i] = item_table[i].sample;
    return out;
}();

constexpr Effect item_effect(int code) { return item_table[static_cast<std::size_t>(code - obj::item_first)].effect; }

// A power-up's name as the editor's legend labels it; nullptr for the items that only count.
constexpr const char* effect_name(Effect e) {
    switch (e) {
    case Effect::reset_timer: return "Reset Timer";
    case Effect::cancel_all: return "Cancel all Effects";
    case Effect::double_speed: return "Double Speed";
    case Effect::triple_speed: return "Triple Speed";
    case Effect::reverse_keys: return "Reverse Keys";
    case Effect::invincible: return "Invincible";
    case Effect::double_jump: return "Double Jump";
    case Effect::die_in_60: return "Die in 60 Seconds";
    case Effect::points:
    case Effect::extra_life:
    case Effect::double_score: return nullptr;
    }
    return nullptr;
}

// What an effect does, in a player's words.
constexpr std::string_view effect_words(Effect e) {
    switch (e) {
    case Effect::points: return "100 points";
    case Effect::extra_life: return "an extra life";
    case Effect::double_score: return "doubles the score";
    case Effect::reset_timer: return "Reset Timer: a running power-up has 10 seconds left again";
    case Effect::cancel_all: return "Cancel all Effects: ends the running power-up, Die in 60 Seconds too";
    case Effect::double_speed: return "Double Speed for 10 seconds";
    case Effect::triple_speed: return "Triple Speed for 10 seconds";
    case Effect::reverse_keys: return "Reverse Keys for 10 seconds: left and right, jump and club change places";
    case Effect::invincible: return "Invincible for 10 seconds: enemies can neither hurt nor be clubbed";
    case Effect::double_jump: return "Double Jump for 10 seconds: jumps twice as high and far";
    case Effect::die_in_60: return "Die in 60 Seconds: a life is lost when the count ends";
    }
    return "";
}

}  // namespace level
