// art.cpp -- picks the drawing for each bitmap entry of the object list
#include "tools/mkdat/art.h"

#include "tools/mkdat/pixelart.h"
#include "tools/mkdat/tiles.h"

#include <map>
#include <stdexcept>

namespace mkdat {

namespace {

// Each pixel-art file is read once per build.
const PixelFile& pixel_file(const ArtContext& ctx, const std::string& name) {
    static std::map<std::string, PixelFile> read;
    const std::string path = ctx.assets + "/" + name;
    auto it = read.find(path);
    if (it == read.end()) it = read.emplace(path, read_pixel_file(path)).first;
    return it->second;
}

}  // namespace

datafile::Bitmap draw_standin(const Entry& e, int index, const ArtContext& ctx) {
    const int phase = index - e.first;
    const Colours& c = ctx.game;
    if (e.recipe == "pixels") return render_pixels(pixel_file(ctx, text_arg(e, 0)), std::to_string(index), c).bitmap();
    if (e.recipe == "hero") return draw_hero(ctx, c, text_arg(e, 0, "stand"), int_arg(e, 1)).bitmap();
    if (e.recipe == "enemy")  // "enemy W H KIND FRAMES [FIRST]": frame FIRST + phase of FRAMES
        return draw_enemy(c, int_arg(e, 0), int_arg(e, 1), text_arg(e, 2), phase + (e.args.size() > 4 ? int_arg(e, 4) : 0),
                          int_arg(e, 3))
            .bitmap();
    if (e.recipe == "puff") return draw_puff(c, phase, e.last - e.first + 1).bitmap();
    if (e.recipe == "decor") return draw_decor(c, text_arg(e, 0), text_arg(e, 1), index).bitmap();
    if (e.recipe == "tile") {  // "tile set|walk|piece NAME PART..." with one PART per object of the run
        const std::string how = text_arg(e, 0), name = text_arg(e, 1), part = text_arg(e, size_t(2 + phase));
        if (how == "set") return draw_solid(c, name, part.empty() ? "c" : part, index).bitmap();
        if (how == "walk") return draw_passable(c, name, part, index).bitmap();
        if (how == "piece") return draw_special(c, ctx, name, part, index).bitmap();
        throw std::runtime_error(e.where + ": tiles are made by 'set', 'walk' or 'piece'");
    }
    if (e.recipe == "picture") return draw_picture(ctx, e).bitmap();
    throw std::runtime_error(e.where + ": unknown bitmap recipe '" + e.recipe + "'");
}

}  // namespace mkdat
