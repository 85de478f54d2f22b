// loudness.cpp -- the ITU-R BS.1770 meter: K-weighting, 400 ms blocks with 75 % overlap, two gates
#include "tools/mkdat/loudness.h"

#include <algorithm>
#include <cmath>

namespace mkdat {

namespace {

constexpr double pi = 3.141592653589793;

struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The history shifts only after y is computed, so the next call sees this input and output
        // as its one-step-back values.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The standard's two stages, given for 48 kHz, recomputed from their analogue shapes for any rate.
Biquad head_shelf(int rate) {
    const double gain_db = 3.999843853973347, fc = 1681.974450955533, q = 0.7071752369554196;
    // k is the bilinear-transform tangent for this rate. vh converts the shelf gain from dB to
    // amplitude, and vb is derived from vh by a fixed power.
    const double k = std::tan(pi * fc / rate), vh = std::pow(10.0, gain_db / 20), vb = std::pow(vh, 0.4996667741545416);
    // Every coefficient below is divided by a0, which lets Biquad run without a separate
    // normalising step.
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Biquad low_cut(int rate) {
    const double fc = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(pi * fc / rate), a0 = 1 + k / q + k * k;
    // The numerator stays 1, -2, 1 at every rate; only the two feedback terms depend on the rate.
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// Converts a mean square to LUFS. A mean square of 1 gives -0.691 and 0.1 gives -10.691. Zero
// would give minus infinity, so callers test z > 0 first.
double lufs(double mean_square) { return -0.691 + 10 * std::log10(mean_square); }

// The squares of the K-weighted signal, with `tail` values of silence after it.
std::vector<double> weighted_squares(const std::vector<double>& x, int rate, size_t tail) {
    // Fresh filters are made on each call, so no earlier measurement leaks state into this one.
    // The shelf runs before the low cut.
    Biquad shelf = head_shelf(rate), cut = low_cut(rate);
    std::vector<double> weighted(x.size() + tail, 0.0);
    for (size_t i = 0; i < weighted.size(); ++i) {
        // Past the end of x the filters are fed zeros, so their ringing decays into the tail
        // instead of being cut off.
        const double w = cut(shelf(i < x.size() ? x[i] : 0.0));
        weighted[i] = w * w;
    }
    return weighted;
}

}  // namespace

double integrated_loudness(const std::vector<double>& x, int rate) {
    // hop is 100 ms and block is 400 ms, which gives 75 % overlap. At 48000 Hz, hop is 4800 and
    // block is 19200.
    const size_t hop = size_t(rate / 10), block = 4 * hop;
    // the trailing silence lets the last blocks cover the sound's end, as a player hears it fade
    const std::vector<double> weighted = weighted_squares(x, rate, block);
    std::vector<double> blocks;
    // Only whole blocks are taken. Because one block of silence is appended, n samples yield n/hop
    // + 1 blocks (integer division), so even an empty x gives one block.
    for (size_t start = 0; start + block <= weighted.size(); start += hop) {
        double sum = 0;
        for (size_t i = start; i < start + block; ++i) sum += weighted[i];
        blocks.push_back(sum / double(block));
    }
    // Averages the block powers whose loudness lies above threshold. Blocks of zero power are
    // skipped before lufs is called, and 0.0 means no block passed.
    auto gated_mean = [&](double threshold) {
        double sum = 0;
        size_t n = 0;
        for (double z : blocks)
            if (z > 0 && lufs(z) > threshold) sum += z, ++n;
        return n ? sum / double(n) : 0.0;
    };
    // The absolute gate is at -70 LUFS. If no block passes it, the sound counts as silence.
    const double absolute = gated_mean(-70);
    if (absolute <= 0) return -70;
    // The relative gate sits 10 LU below the loudness of the absolutely gated blocks. For example,
    // if those average -20 LUFS, only blocks above -30 LUFS are kept.
    const double relative = gated_mean(lufs(absolute) - 10);
    return relative > 0 ? lufs(relative) : -70;
}

double loudest_momentary(const std::vector<double>& x, int rate) {
    // One window every 10 ms, each 400 ms long. At 44100 Hz, hop is 441 and block is 17640.
    const size_t hop = size_t(rate / 100), block = size_t(rate * 4 / 10);
    const std::vector<double> weighted = weighted_squares(x, rate, block);
    // sum is a running total of the last block squares: each step adds the newest square and
    // removes the one leaving the window, instead of re-summing every window.
    double loudest = 0, sum = 0;
    for (size_t i = 0; i < weighted.size(); ++i) {
        sum += weighted[i];
        if (i >= block) sum -= weighted[i - block];
        // A window is read once it is full (i + 1 == block) and then every hop samples after that,
        // so windows start at multiples of hop.
        if (i + 1 >= block && (i + 1 - block) % hop == 0) loudest = std::max(loudest, sum / double(block));
    }
    // The result is floored at -70, like the integrated measure. A loudest mean square of 1e-9
    // (-90.691 LUFS) is reported as -70.
    return loudest > 0 ? std::max(lufs(loudest), -70.0) : -70;
}

}  // namespace mkdat
