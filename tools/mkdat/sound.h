// sound.h -- synthesised stand-in samples for brastok.dat
#pragma once

#include "tools/datafile/datafile_writer.h"
#include "tools/mkdat/manifest.h"

namespace mkdat {

constexpr int sample_rate = 22050;

// A sample from "synth WAVE MS FROM TO VOLUME STEPS": a square, triangle, sine, saw or noise tone of MS
// milliseconds gliding from FROM to TO Hz (in STEPS equal notes when STEPS > 0), VOLUME 1..100, with a
// short attack and a fading tail. 8-bit unsigned mono at sample_rate.
datafile::Sample synth_sample(const Entry& e);

}  // namespace mkdat
