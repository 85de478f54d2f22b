// camera.h -- the camera following the hero, and the backdrop moving at half its speed
#pragma once

namespace game {

struct PlayState;

// Moves lxoff/lxoff2, lyoff/lyoff2 and paralax by the hero's speed when he leaves the central band.
void chk_scroll(PlayState& play);

}  // namespace game
