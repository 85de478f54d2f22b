// item_effects.h -- what each item does when taken: the one table the game, and the README's item table, read
#pragma once

#include <array>
#include <string_view>

namespace game {

// Item codes 139..174 map to these effects through the effects table at index c - 139. For
// example, code 151 is index 12, reverse_keys, and code 141 is index 2, extra_life.
enum class Effect {
    points,  // score + 100
    // Only code 141 gives this effect.
    extra_life,
    // Only code 174 gives this effect.
    double_score,
    reset_timer,
    cancel_all,
    double_speed,
    triple_speed,
    reverse_keys,
    invincible,
    double_jump,
    // Codes 152 and 154 both give this effect.
    die_in_60,
};

// Effect of item code c is effects[c - 139].
constexpr std::array<Effect, 36> effects = {
    Effect::points,       Effect::points,       Effect::extra_life,   Effect::points,        // 139..142
    Effect::points,       Effect::points,       Effect::reset_timer,  Effect::points,        // 143..146
    Effect::double_speed, Effect::points,       Effect::points,       Effect::points,        // 147..150
    Effect::reverse_keys, Effect::die_in_60,    Effect::triple_speed, Effect::die_in_60,     // 151..154
    Effect::points,       Effect::points,       Effect::points,       Effect::points,        // 155..158
    Effect::points,       Effect::points,       Effect::points,       Effect::invincible,    // 159..162
    Effect::points,       Effect::double_jump,  Effect::points,       Effect::points,        // 163..166
    Effect::points,       Effect::points,       Effect::points,       Effect::points,        // 167..170
    Effect::points,       Effect::cancel_all,   Effect::points,       Effect::double_score,  // 171..174
};

// What an effect does, in a player's words.
constexpr std::string_view effect_words(Effect e) {
    // Every enumerator has a case and there is no default, so the trailing empty string is
    // returned only for a value outside the enumerators, such as a cast integer.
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

}  // namespace game
