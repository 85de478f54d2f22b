// sound.h -- the game's sound effects, synthesised from the recipes in the effect file
#pragma once

#include "tools/datafile/datafile_writer.h"
#include "tools/mkdat/effects.h"
#include "tools/mkdat/manifest.h"

namespace mkdat {

constexpr int sample_rate = 22050;

// Renders an effect: its voices mixed and scaled to the effect's peak. 16-bit mono at sample_rate.
datafile::Sample render_effect(const Effect& e);

// The sample of an object-list entry "effect FILE NAME", FILE relative to `assets`.
datafile::Sample effect_sample(const Entry& e, const std::string& assets);

}  // namespace mkdat
