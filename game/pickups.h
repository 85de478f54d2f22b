// pickups.h -- taking items from the map, their effects, and the power-up seconds countdown
#pragma once

namespace game {

struct PlayState;

// Takes the item the hero touches, plays its sound and applies its effect; once per tick.
void col_detect(PlayState& play);

// Counts the running power-up down by a second whenever tme has moved on; ends it at 0, or for
// Die in 60 Seconds raises hero_hit2. The first step of check_dead.
void special_countdown(PlayState& play);

}  // namespace game
