// platform_allegro.cpp -- the program's platform edge: the library's own pointer and pause
#include "editor/platform.h"

namespace editor::platform {

void rest(int ms) { ::rest(ms); }

void show_mouse(BITMAP* bitmap) { ::show_mouse(bitmap); }

void set_mouse_sprite(BITMAP* sprite) { ::set_mouse_sprite(sprite); }

void set_mouse_sprite_focus(int x, int y) { ::set_mouse_sprite_focus(x, y); }

}  // namespace editor::platform
