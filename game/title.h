// title.h -- the title screen: background, two bouncing sprites, the scrolling strip, S or Esc
#pragma once

namespace game {

// Positions and steps of the title's two sprites; ax is also the strip's source x.
struct TitleMotion {
    int ax = 0, ay = 200;
    int bx = 200, by = 150;
    int step_ax = 1, step_ay = 1, step_bx = 1, step_by = 1;

    // One frame's move; each limit is tested after the move, so a coordinate passes it by one.
    void step();
};

// Draws one title picture into the playfield bitmap `s`.
void draw_title(const TitleMotion& motion);

// Runs the title screen until S or Esc is held; leaves 1 (start) or 2 (quit) in kp.
void intro();

}  // namespace game
