// effects.cpp -- reading and checking the sound-effect recipe file
#include "tools/mkdat/effects.h"
#include "source_text.h"

#include "tools/mkdat/music.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace mkdat {

namespace {

// Parses a whole bounded number, reporting through fail with the location. "12x" fails because
// only 2 of its 3 characters are used, and the negated range test also rejects NaN.
double number(const std::string& where, const std::string& s, double lo, double hi) {
    size_t used = 0;
    double v = 0;
    try {
        v = std::stod(s, &used);
    } catch (const std::exception&) {
        fail(where, "expected a number, not '" + s + "'");
    }
    if (used != s.size() || !(v >= lo && v <= hi))
        fail(where, "'" + s + "' must lie in " + std::to_string(lo) + ".." + std::to_string(hi));
    return v;
}

// A pitch in Hz, or a note name turned into its equal-tempered frequency.
double pitch(const std::string& where, const std::string& s) {
    // A leading letter marks a note name. Key 69 maps to 440 Hz and every 12 keys double it, so
    // key 81 gives 880 Hz.
    if (!s.empty() && std::isalpha(static_cast<unsigned char>(s[0])))
        return 440.0 * std::pow(2.0, (note_key(where, s) - 69) / 12.0);
    return number(where, s, 10, 11000);
}

// Without '>', substr(0, npos) is the whole string and the value holds steady (to equals from).
// Filter cut-offs take plain Hz only, not note names.
Glide glide(const std::string& where, const std::string& s, bool is_pitch) {
    const auto arrow = s.find('>');
    auto one = [&](const std::string& part) { return is_pitch ? pitch(where, part) : number(where, part, 10, 11000); };
    Glide g;
    g.set = true;
    g.from = one(s.substr(0, arrow));
    g.to = arrow == std::string::npos ? g.from : one(s.substr(arrow + 1));
    return g;
}

Wave wave_of(const std::string& where, const std::string& s) {
    if (s == "square") return Wave::square;
    if (s == "triangle") return Wave::triangle;
    if (s == "sine") return Wave::sine;
    if (s == "saw") return Wave::saw;
    if (s == "noise") return Wave::noise;
    fail(where, "unknown wave '" + s + "'");
}

// w[0] names the wave, and the remaining words are read as key-value pairs.
Voice read_voice(const std::vector<std::string>& w, const std::string& where) {
    Voice v;
    v.where = where;
    v.wave = wave_of(where, w[0]);
    for (size_t i = 1; i < w.size(); i += 2) {
        const std::string& key = w[i];
        // A key left last on the line with no value after it.
        if (i + 1 >= w.size()) fail(where, "'" + key + "' needs a value");
        const std::string& val = w[i + 1];
        if (key == "at") v.at = number(where, val, 0, max_sting_ms);
        else if (key == "for") v.length = number(where, val, 1, max_sting_ms);
        else if (key == "pitch") v.pitch = glide(where, val, true);
        else if (key == "step") v.step = number(where, val, 1, 2000);
        else if (key == "volume") v.volume = number(where, val, 0, 100);
        else if (key == "attack") v.attack = number(where, val, 0, 2000);
        else if (key == "release") v.release = number(where, val, 0, 2000);
        else if (key == "fade") v.fade = number(where, val, 0, 8);
        else if (key == "pluck") v.pluck = number(where, val, 0, 8);
        else if (key == "duty") v.duty = number(where, val, 0.05, 0.95);
        else if (key == "lowpass") v.lowpass = glide(where, val, false);
        else if (key == "highpass") v.highpass = glide(where, val, false);
        else if (key == "notes") {
            std::istringstream list(val);
            // Each comma-separated item is parsed as a pitch, so an empty item such as the middle
            // of "c5,,e5" fails as a number.
            for (std::string n; std::getline(list, n, ',');) v.notes.push_back(pitch(where, n));
        } else if (key == "vibrato" || key == "tremolo") {
            if (i + 2 >= w.size()) fail(where, "'" + key + "' needs a rate and a depth");
            const double rate = number(where, val, 0.1, 100);
            const double depth = number(where, w[i + 2], 0, key == "vibrato" ? 12 : 1);
            (key == "vibrato" ? v.vibrato_rate : v.tremolo_rate) = rate;
            (key == "vibrato" ? v.vibrato_depth : v.tremolo_depth) = depth;
            // vibrato and tremolo take two values, so the depth word is skipped as well.
            ++i;
        } else {
            fail(where, "unknown voice setting '" + key + "'");
        }
    }
    // length defaults to 0 and 'for' allows no less than 1, so this only catches a missing 'for'.
    if (v.length <= 0) fail(where, "a voice needs 'for' (its length)");
    if (!v.notes.empty() && v.step <= 0) fail(where, "'notes' needs 'step'");
    // Noise alone may omit pitch.
    if (v.notes.empty() && !v.pitch.set && v.wave != Wave::noise) fail(where, "a tone needs 'pitch' or 'notes'");
    return v;
}

}  // namespace

// The end of the latest-ending voice: one at 100 for 300 and one at 0 for 250 give 400.
double Effect::length_ms() const {
    double end = 0;
    for (const Voice& v : voices) end = std::max(end, v.at + v.length);
    return end;
}

// Reads line by line, tagging faults "path:n". An 'effect' line opens an effect, and every other
// non-blank line adds a voice to the latest effect.
std::map<std::string, Effect> read_effects(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::map<std::string, Effect> effects;
    Effect* current = nullptr;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        const std::string where = path + ":" + std::to_string(n);
        const std::vector<std::string> w = words_of(line);
        if (w.empty()) continue;
        if (w[0] == "effect") {
            // The word count must be even: 'effect', the name, then key-value pairs, as in "effect
            // hit peak 80". This also keeps w[i + 1] below in range.
            if (w.size() < 2 || w.size() % 2 != 0)
                fail(where, "expected 'effect NAME [peak P] [drive D] [loudness LUFS] [sting yes]'");
            if (effects.count(w[1])) fail(where, "effect '" + w[1] + "' defined twice");
            Effect e;
            e.name = w[1];
            e.where = where;
            for (size_t i = 2; i < w.size(); i += 2) {
                if (w[i] == "peak") e.peak = number(where, w[i + 1], 1, 100);
                else if (w[i] == "drive") e.drive = number(where, w[i + 1], 0, 20);
                else if (w[i] == "loudness") e.loudness = number(where, w[i + 1], -40, -3), e.loudness_set = true;
                else if (w[i] == "sting" && w[i + 1] == "yes") e.sting = true;
                else fail(where, "unknown effect setting '" + w[i] + "'");
            }
            // References to std::map elements survive later insertions, so current stays valid.
            current = &effects.emplace(e.name, e).first->second;
        } else {
            if (!current) fail(where, "a voice before the first 'effect' line");
            current->voices.push_back(read_voice(w, where));
        }
    }
    // Checked only after the whole file is read, once each effect has all its voices.
    for (const auto& [name, e] : effects) {
        if (e.voices.empty()) fail(e.where, "effect '" + name + "' has no voices");
        // The limit is strict: an ordinary effect ending at exactly 2000 ms is rejected. A voice's
        // 'at' may reach 5000 ms even outside stings, so this catches the overrun.
        if (e.length_ms() >= (e.sting ? max_sting_ms : max_effect_ms))
            fail(e.where, "effect '" + name + "' lasts " + (e.sting ? "5" : "2") + " seconds or more");
    }
    return effects;
}

}  // namespace mkdat
