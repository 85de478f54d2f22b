// loudness.h -- EBU R128 loudness of a mono sample (K-weighted, gated), as a listener would rate it
#pragma once

#include <vector>

namespace mkdat {

// Integrated loudness in LUFS of `x` (full scale +-1) at `rate` Hz, measured as the sample is heard:
// followed by silence, so a sound shorter than one 400 ms block still counts. -70 for silence.
double integrated_loudness(const std::vector<double>& x, int rate);

// The loudest momentary loudness in LUFS of `x`: K-weighted 400 ms windows, one every 10 ms, the sound
// followed by silence as above. -70 for silence.
double loudest_momentary(const std::vector<double>& x, int rate);

}  // namespace mkdat
