// slide.h -- the picture that drops and then runs off to the right over a line of text: the level exit and the game over
#pragma once

#include "level/geometry.h"

namespace game {

// The picture's path: down column slide_x from row 0 to slide_rest_y - 1, then right along row
// slide_rest_y to the view's last column, one picture per retrace.
constexpr int slide_x = 78;
constexpr int slide_rest_y = 100;

// Which of the two is drawn last, and so lies on top where the picture meets the text.
enum class OnTop { picture, text };

// Blocks for one retrace per step of that path (342, about 4.9 s), each time clearing `s`, drawing data-file picture `picture`
// and `text` (large font, the game's text colour, top-left corner), and copying the view to the screen.
void slide_picture(int picture, const char* text, OnTop on_top);

}  // namespace game
