// playfield.h -- the backdrop, the water frames and each tick's playfield with the hero-enemy contact
#pragma once

#include <allegro.h>

namespace game {

struct PlayState;

// Rebuilds the backdrop s2: blue bands and the backdrop picture. At start-up, new game, level start.
void gen_backdrop(PlayState& play);

// Steps the water between its two frames on the frame clock; once per tick before disp_submp.
void water_animation(PlayState& play);

// Composes backdrop window, tiles and enemies into `bitmap` (always s), testing each drawn enemy
// for contact with the hero: a kill, or a hurt reported through hero_hit2.
void disp_submp(PlayState& play, BITMAP* bitmap);

// The same picture without the contact tests: drawing only, nothing in play changes.
void draw_submp(PlayState& play, BITMAP* bitmap);

}  // namespace game
