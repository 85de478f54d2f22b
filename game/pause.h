// pause.h -- play held still: no tick, the frame and seconds clocks and the music stopped, the picture dimmed
#pragma once

#include "game/input.h"

namespace game {

// Dims the picture on the screen and writes "PAUSED" and the keys to go on or end over it.
void draw_pause();

// Holds play still until a pause key or Start is pressed anew (false: play goes on where it
// stopped) or Esc or Back is held (true: the game ends, as Esc at the end of a tick ends it).
bool pause_game();

// Between ticks: pauses when a pause key or Start has gone down (`look` is the tick's look at the
// keys) or the window has lost the keyboard focus. True when the game is to end.
bool pause_if_wanted(const input::Sample& s);

}  // namespace game
