// effects.h -- the sound-effect recipe file: named effects made of layered synthesiser voices
#pragma once

#include <map>
#include <string>
#include <vector>

namespace mkdat {

enum class Wave { square, triangle, sine, saw, noise };

// A value that may glide over a voice's length: "A" or "A>B".
struct Glide {
    double from = 0, to = 0;
    bool set = false;
};

// One voice of an effect. Times in milliseconds, pitches in Hz.
struct Voice {
    Wave wave = Wave::square;
    double at = 0, length = 0;
    Glide pitch;                  // for noise: how often a new random level is drawn (brightness)
    std::vector<double> notes;    // an arpeggio, one note every `step` ms; replaces pitch
    double step = 0;
    double volume = 100;          // 0..100, relative to the effect's other voices
    double attack = 3, release = 8;
    double fade = 1;              // the body fades as (1 - t)^fade: 0 holds, 1 is linear, 2 dies fast
    double pluck = 0;             // the same fade once more within each arpeggio note
    double duty = 0.5;            // square waves only
    double vibrato_rate = 0, vibrato_depth = 0;  // Hz, semitones
    double tremolo_rate = 0, tremolo_depth = 0;  // Hz, 0..1
    Glide lowpass, highpass;      // one-pole filters, cut-off in Hz
    std::string where;
};

struct Effect {
    std::string name;
    double peak = 90;   // the mix is scaled so its loudest point is this percentage of full scale
    double drive = 0;   // > 0 saturates the mix (tanh), which makes it denser and louder for its peak
    // When set, the mix is made this loud as a file (LUFS), a limiter holding it under `peak`: the
    // game plays every effect at one low volume, so their loudness is set here, even across effects.
    double loudness = 0;
    bool loudness_set = false;
    std::vector<Voice> voices;
    std::string where;

    bool sting = false;  // may last up to max_sting_ms

    double length_ms() const;
};

// Most effects stay short, as the game never stops a sample and a long one would pile up over the next;
// the stings of the level exit and the game over ring on under their 4.9 s pictures.
constexpr double max_effect_ms = 2000;
constexpr double max_sting_ms = 5000;

// Reads an effect file:
//   effect NAME [peak P] [drive D] [loudness LUFS] [sting yes]
//     WAVE key value ...     one voice; WAVE is square, triangle, sine, saw or noise; keys: at, for,
//                            pitch, notes (comma list), step, volume, attack, release, fade, pluck, duty,
//                            vibrato RATE DEPTH, tremolo RATE DEPTH, lowpass, highpass
// Pitches are Hz or note names (c5, f#4, bb3); pitch, lowpass and highpass may glide: "a5>e4".
// Throws std::runtime_error with the place of the fault on bad input.
std::map<std::string, Effect> read_effects(const std::string& path);

}  // namespace mkdat
