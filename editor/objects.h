// objects.h -- typed access to the data-file objects the editor draws with
#pragma once

#include "editor/state.h"
#include "level/catalogue.h"

namespace editor {

// Colours of palette 138 the editor draws with.
constexpr int background_colour = 96;
constexpr int text_colour = 250;
constexpr int dot_colour = 255;

// level::check_datafile has made sure that every index the editor passes here holds an object of that kind.
inline BITMAP* bitmap_of(int k) { return static_cast<BITMAP*>(program.data[k].dat); }
inline FONT* small_font() { return static_cast<FONT*>(program.data[level::obj::font_small].dat); }
inline FONT* large_font() { return static_cast<FONT*>(program.data[level::obj::font_large].dat); }

}  // namespace editor
