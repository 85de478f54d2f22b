// hud.h -- the hero's sprite, the status line and the defeat puff, and the copy of the window to the screen
#pragma once

#include <allegro.h>

namespace game {

struct PlayState;

// Draws hero, status line and puff into `bitmap` (always s) and copies the shown window to the screen.
void drw_hero(PlayState& play, BITMAP* bitmap);

// The same picture of the state as it stands, drawing only: the puff at its current frame, not stepped.
void draw_hero_only(const PlayState& play, BITMAP* bitmap);

// Advances the defeat puff's frame on the frame clock; drw_hero calls it while the puff plays.
void dead_animation(PlayState& play);

}  // namespace game
