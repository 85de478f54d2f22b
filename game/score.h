// score.h -- the hero's score grows by points and by doubling, and stops at its largest value
#pragma once

namespace game {

struct PlayState;

// Adds `points` (never negative) to the hero's score.
void add_score(PlayState& play, int points);

// The score doubler's effect.
void double_score(PlayState& play);

}  // namespace game
