// enemies.h -- the enemies' patrols along their rows and their per-type frame animation
#pragma once

namespace game {

struct PlayState;

// Animates, then moves every live enemy one step of its patrol; once per tick after chk_scroll.
void mve_nasties(PlayState& play);

// Steps each type's animation on the frame clock and gives every live enemy its type's frame.
void nasty_animation(PlayState& play);

}  // namespace game
