// enemies.cpp -- every enemy's patrol between its two columns, and the frame animation shared by each type
#include "game/enemies.h"

#include "game/clock.h"
#include "game/state.h"
#include "level/geometry.h"

namespace game {

namespace {
int last_slot(PlayState& play) { return play.level.ncount < level::max_ncount ? play.level.ncount : level::max_ncount; }
}  // namespace

void nasty_animation(PlayState& play) {
    for (int i = 0; i <= last_slot(play); ++i) {
        Nasty& n = play.level.nasty[i];
        if (n.type == level::empty) continue;
        const int t = n.type;
        // Clock and frame index belong to the type: the first enemy of a type takes its step.
        if (step_due(play.level.ndly[t], ndly2[t])) {
            play.lasting.mvpoint[t] += 1;
            play.level.ndly[t] = frme;
        }
        if (play.lasting.mvpoint[t] > nfr[t] - 1) play.lasting.mvpoint[t] = 0;
        n.frame = nmve[t * 7 + play.lasting.mvpoint[t]];
    }
}

void mve_nasties(PlayState& play) {
    nasty_animation(play);
    for (int i = 0; i <= last_slot(play); ++i) {
        Nasty& n = play.level.nasty[i];
        if (n.type == level::empty) continue;
        // Enemies ignore the hero's speed power-ups and the terrain.
        n.xo += n.x2 < n.x ? -norm_hero_speed : norm_hero_speed;
        level::carry(n.cx, n.xo);
        if (n.cx == n.x2) {
            const int32_t from = n.x;
            n.x = n.x2;
            n.x2 = from;
            n.flip = 1 - n.flip;
        }
    }
}

}  // namespace game
