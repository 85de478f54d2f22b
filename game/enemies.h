// enemies.h -- the enemies' patrols along their rows and their per-type frame animation
#pragma once

namespace game {

// Animates, then moves every live enemy one step of its patrol; once per tick after chk_scroll.
void mve_nasties();

// Steps each type's animation on the frame clock and gives every live enemy its type's frame.
void nasty_animation();

}  // namespace game
