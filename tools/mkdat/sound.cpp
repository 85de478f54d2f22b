// sound.cpp -- the effect synthesiser: band-limited tones, noise, envelopes, filters and the mix
#include "tools/mkdat/sound.h"
#include "tools/mkdat/loudness.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace mkdat {

namespace {

constexpr double two_pi = 6.283185307179586;

// Smooths the jump of a wave at phase 0 over one sample (PolyBLEP), so high notes do not alias harshly.
double blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

double glide_at(const Glide& g, double t) { return g.from * std::pow(g.to / g.from, t); }

// One-pole filter coefficient for a cut-off in Hz.
double pole(double hz) { return 1 - std::exp(-two_pi * std::min(hz, sample_rate * 0.45) / sample_rate); }

void render_voice(const Voice& v, uint32_t seed, std::vector<double>& mix) {
    const size_t first = size_t(std::lround(v.at * sample_rate / 1000));
    const size_t n = size_t(std::lround(v.length * sample_rate / 1000));
    if (mix.size() < first + n) mix.resize(first + n, 0.0);
    const double attack = v.attack * sample_rate / 1000, release = v.release * sample_rate / 1000;
    double phase = 0, held = 0, low = 0, high_low = 0;
    uint32_t rng = seed;
    auto random = [&] {
        rng = rng * 1664525u + 1013904223u;
        return double(rng >> 8) / double(1u << 24) * 2 - 1;
    };
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / double(n), ms = double(i) * 1000 / sample_rate, sec = ms / 1000;
        double f = v.pitch.set ? glide_at(v.pitch, t) : 0;
        double note_t = 0, note_since = double(i);
        if (!v.notes.empty()) {
            const size_t k = std::min(size_t(ms / v.step), v.notes.size() - 1);
            f = v.notes[k];
            const double start = double(k) * v.step, span = k + 1 < v.notes.size() ? v.step : v.length - start;
            note_t = std::clamp((ms - start) / span, 0.0, 1.0);
            note_since = (ms - start) * sample_rate / 1000;
        }
        if (v.vibrato_depth > 0) f *= std::pow(2.0, v.vibrato_depth / 12 * std::sin(two_pi * v.vibrato_rate * sec));
        const double dt = f / sample_rate;
        const double before = phase;
        phase += dt;
        phase -= std::floor(phase);

        double x = 0;
        switch (v.wave) {
        case Wave::square:
            // less the pulse's mean, so a narrow pulse does not ride on a step that thumps as it starts
            x = (phase < v.duty ? 1.0 : -1.0) + blep(phase, dt) - blep(std::fmod(phase + 1 - v.duty, 1.0), dt) -
                (2 * v.duty - 1);
            break;
        case Wave::saw: x = 2 * phase - 1 - blep(phase, dt); break;
        case Wave::triangle: x = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase; break;
        case Wave::sine: x = std::sin(two_pi * phase); break;
        case Wave::noise:
            // without a pitch every sample is new (white); with one, a level is held for a cycle
            if (!v.pitch.set || phase < before) held = random();
            x = held;
            break;
        }
        if (v.lowpass.set) {
            low += pole(glide_at(v.lowpass, t)) * (x - low);
            x = low;
        }
        if (v.highpass.set) {
            high_low += pole(glide_at(v.highpass, t)) * (x - high_low);
            x -= high_low;
        }

        double env = std::pow(1 - t, v.fade);
        const double since = v.pluck > 0 ? note_since : double(i);
        if (attack > 0 && since < attack) env *= since / attack;
        if (release > 0 && double(n - i) < release) env *= double(n - i) / release;
        if (v.pluck > 0) env *= std::pow(1 - note_t, v.pluck);
        if (v.tremolo_depth > 0) env *= 1 - v.tremolo_depth * (0.5 - 0.5 * std::cos(two_pi * v.tremolo_rate * sec));
        mix[first + i] += x * env * v.volume / 100;
    }
}

// Takes the slow drift out of a mix: a one-pole high-pass well under any tone the effects use.
void high_pass(std::vector<double>& mix) {
    const double keep = std::exp(-two_pi * 20.0 / sample_rate);
    double before = 0, out = 0;
    for (double& x : mix) {
        out = keep * (out + x - before);
        before = x;
        x = out;
    }
}

// Takes out the mean that is left, spread over the sound as a smooth bump that keeps both ends at zero.
void remove_mean(std::vector<double>& mix) {
    double sum = 0, weight = 0;
    const double n = double(mix.size());
    auto bump = [&](size_t i) { return 0.5 - 0.5 * std::cos(two_pi * (double(i) + 0.5) / n); };
    for (size_t i = 0; i < mix.size(); ++i) sum += mix[i], weight += bump(i);
    for (size_t i = 0; i < mix.size(); ++i) mix[i] -= sum / weight * bump(i);
}

// A 1 ms fade in and a 40 ms fade out, so the sample starts and ends at silence whatever its voices do.
void fade_ends(std::vector<double>& mix) {
    const size_t in = std::min(mix.size() / 4, size_t(sample_rate / 1000)), out = std::min(mix.size() / 4, size_t(sample_rate / 25));
    for (size_t i = 0; i < in; ++i) mix[i] *= double(i) / double(in);
    for (size_t i = 0; i < out; ++i) mix[mix.size() - 1 - i] *= 0.5 - 0.5 * std::cos(3.141592653589793 * double(i) / double(out));
}

double peak_of(const std::vector<double>& mix) {
    double p = 0;
    for (double x : mix) p = std::max(p, std::abs(x));
    return p;
}

// A soft limiter: untouched up to `knee`, then bent smoothly towards `ceiling`, never past it.
double limit(double x, double knee, double ceiling) {
    const double a = std::abs(x);
    if (a <= knee) return x;
    const double room = ceiling - knee;
    return std::copysign(knee + room * std::tanh((a - knee) / room), x);
}

// The gain that makes the limited mix `target` LUFS loud; the limiter keeps its peak under `ceiling`.
// The loudness rises with the gain, so halving the interval finds it.
std::vector<double> limited_to(const std::vector<double>& mix, double target, double ceiling, const Effect& e) {
    const double knee = ceiling * 0.6;
    // limiting a lopsided wave shifts its mean, and taking that out may lift a peak past the ceiling again
    auto apply = [&](double gain) {
        std::vector<double> out(mix);
        for (double& x : out) x = limit(x * gain, knee, ceiling);
        fade_ends(out);
        remove_mean(out);
        const double top = peak_of(out);
        if (top > ceiling)
            for (double& x : out) x *= ceiling / top;
        return out;
    };
    const double peak = peak_of(mix);
    // at most 12 dB into the limiter: past that it no longer sounds like the recipe
    double lo = 0.01 / peak, hi = 4 * ceiling / peak;
    if (integrated_loudness(apply(hi), sample_rate) < target - 0.05)
        throw std::runtime_error(e.where + ": effect '" + e.name + "' cannot reach " +
                                 std::to_string(std::lround(target)) + " LUFS under its peak; make it denser");
    for (int i = 0; i < 40; ++i) {
        const double mid = std::sqrt(lo * hi);
        (integrated_loudness(apply(mid), sample_rate) < target ? lo : hi) = mid;
    }
    return apply(std::sqrt(lo * hi));
}

}  // namespace

datafile::Sample render_effect(const Effect& e) {
    std::vector<double> mix;
    uint32_t seed = 0x2545f491u;
    for (const Voice& v : e.voices) render_voice(v, seed += 0x9e3779b9u, mix);

    if (peak_of(mix) <= 0) throw std::runtime_error(e.where + ": effect '" + e.name + "' is silent");
    high_pass(mix);
    double peak = peak_of(mix);
    if (e.drive > 0) {
        for (double& x : mix) x = std::tanh(e.drive * x / peak);
        high_pass(mix);
        peak = peak_of(mix);
    }
    const double ceiling = e.peak / 100;
    if (e.loudness_set) {
        // a high-pass after the limiter would tilt its flattened tops back over the ceiling
        mix = limited_to(mix, e.loudness, ceiling, e);
        peak = 1;
    } else {
        fade_ends(mix);
        remove_mean(mix);
        peak = peak_of(mix) / ceiling;
    }
    const double scale = 32767 / peak;

    datafile::Sample s;
    s.bits = 16;
    s.freq = sample_rate;
    s.data.reserve(mix.size() * 2);
    for (double x : mix) {
        // the library's 16-bit samples are unsigned, 32768 the silent middle
        const uint16_t u = uint16_t(std::clamp(std::lround(x * scale), -32767L, 32767L) + 32768);
        s.data.push_back(uint8_t(u & 0xff));
        s.data.push_back(uint8_t(u >> 8));
    }
    return s;
}

datafile::Sample effect_sample(const Entry& e, const std::string& assets) {
    if (e.recipe != "effect") throw std::runtime_error(e.where + ": samples are made by 'effect FILE NAME'");
    const auto effects = read_effects(assets + "/" + text_arg(e, 0));
    const auto it = effects.find(text_arg(e, 1));
    if (it == effects.end()) throw std::runtime_error(e.where + ": no effect '" + text_arg(e, 1) + "'");
    return render_effect(it->second);
}

}  // namespace mkdat
