// sound.cpp -- tone and noise synthesis for the stand-in samples
#include "tools/mkdat/sound.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace mkdat {

datafile::Sample synth_sample(const Entry& e) {
    if (e.recipe != "synth") throw std::runtime_error(e.where + ": unknown sample recipe '" + e.recipe + "'");
    const std::string wave = text_arg(e, 0);
    const int ms = int_arg(e, 1), from = int_arg(e, 2), to = int_arg(e, 3), volume = int_arg(e, 4);
    const int steps = int_arg(e, 5);
    if (ms < 10 || ms > 5000 || from < 20 || to < 20 || from > 10000 || to > 10000 || volume < 1 || volume > 100 ||
        steps < 0)
        throw std::runtime_error(e.where + ": synth parameters out of range");
    if (wave != "square" && wave != "triangle" && wave != "sine" && wave != "saw" && wave != "noise")
        throw std::runtime_error(e.where + ": unknown wave '" + wave + "'");

    const int n = sample_rate * ms / 1000, attack = sample_rate / 250;
    datafile::Sample s;
    s.bits = 8;
    s.freq = sample_rate;
    s.data.resize(size_t(n));
    double phase = 0, held = 0;
    uint32_t rng = 0x1234567u + uint32_t(e.first);  // each sample its own but repeatable noise
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / n;
        // the glide is geometric (even in pitch); with steps it moves in equal notes
        const double g = steps > 0 ? std::floor(t * steps) / std::max(steps - 1, 1) : t;
        const double f = from * std::pow(double(to) / from, std::min(g, 1.0));
        const double before = phase;
        phase += f / sample_rate;
        phase -= std::floor(phase);
        double v;
        if (wave == "square") v = phase < 0.5 ? 1 : -1;
        else if (wave == "triangle") v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
        else if (wave == "sine") v = std::sin(6.283185307179586 * phase);
        else if (wave == "saw") v = 2 * phase - 1;
        else {  // noise, a new random level each cycle of f: higher f sounds brighter
            if (phase < before) {
                rng = rng * 1664525u + 1013904223u;
                held = double(rng >> 8) / double(1u << 24) * 2 - 1;
            }
            v = held;
        }
        const double env = (i < attack ? double(i) / attack : 1.0) * std::pow(1 - t, 1.5);
        const double out = 128 + v * env * volume * 1.2;
        s.data[size_t(i)] = uint8_t(std::clamp(std::lround(out), 1L, 255L));
    }
    return s;
}

}  // namespace mkdat
