// art.h -- the stand-in pictures of brastok.dat, drawn from the recipes of the object list
#pragma once

#include "tools/mkdat/canvas.h"
#include "tools/mkdat/manifest.h"

#include <string>

namespace mkdat {

// What every drawing needs: both palettes' colour families and the two fonts (to letter signs and titles).
struct ArtContext {
    std::string assets;  // the folder the object list's file names are relative to
    Colours game;   // palette 138: everything but the title objects
    Colours title;  // palette 511: title background, title sprites, title strip
    datafile::Font small, large;
};

// Draws object `index` of entry `e` (a bitmap entry); throws std::runtime_error on an unknown recipe.
datafile::Bitmap draw_standin(const Entry& e, int index, const ArtContext& ctx);

// The parts, one per family of objects. `phase` is the object's place in its entry's run (index - first).
Canvas draw_hero(const ArtContext& ctx, const Colours& c, const std::string& pose, int phase);
Canvas draw_enemy(const Colours& c, int w, int h, const std::string& kind, int phase, int frames);
Canvas draw_puff(const Colours& c, int phase, int frames);
Canvas draw_decor(const Colours& c, const std::string& kind, const std::string& family, int seed);
Canvas draw_picture(const ArtContext& ctx, const Entry& e);
// Levels 2 and 3's own backdrops, `w` x `h`, colour 0 where the game's sky shows through.
Canvas draw_mine(const Colours& c, int w, int h);
Canvas draw_castle(const Colours& c, int w, int h);

}  // namespace mkdat
