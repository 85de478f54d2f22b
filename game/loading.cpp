// loading.cpp -- level files by number, their conversion into the live model, and the start of the next level
#include "game/loading.h"

#include "game/platform.h"
#include "game/playfield.h"
#include "game/state.h"
#include "level/checks.h"
#include "level/data_path.h"

#include <cstdio>
#include <string>

namespace game {

void level_file_name(int number, char* out, int size) {
    std::snprintf(out, static_cast<std::size_t>(size), "level%d.lvx", number);
}

void play_only(const char* path) { program.only_level = path; }

void loadlevel(PlayState& play) {
    char name[20];
    level_file_name(play.game.curlev, name, sizeof name);
    // The current folder first, then the installed levels.
    const std::string path = level::find_data(program.only_level ? program.only_level : name);
    if (path.empty() && program.only_level) {
        // The player's own file, named on the command line: say which, as a failure.
        const std::string text = std::string(program.only_level) + ": no such level file";
        game_edge::quit(text.c_str(), 1, true);
    }
    if (path.empty()) game_edge::quit("Can't find level data", 0, false);
    loadlevl(play, path.c_str());
}

void loadlevl(PlayState& play, const char* name) {
    // A damaged file must not leave a half-copied level in play: it is read and checked whole first.
    const level::Status st = level::read_file(name, program.lve_fle);
    if (!st.ok) game_edge::quit(st.text.c_str(), 1, true);
    if (program.only_level) refuse_unplayable(name, program.lve_fle);
    apply_level(play, program.lve_fle);
}

void refuse_unplayable(const char* name, const level::Image& image) {
    // Without a start the hero never shows, without an exit the level never ends: the designer's
    // level is refused with why, rather than played as an empty sky.
    std::string why;
    for (const level::Finding& f : level::check_level(image))
        if (f.check == level::Check::no_start || f.check == level::Check::no_exit)
            why += (why.empty() ? "" : ", ") + std::string(level::headline(f.check));
    if (why.empty()) return;
    const std::string text = std::string(name) + ": cannot play: " + why;
    game_edge::quit(text.c_str(), 1, true);
}

void apply_level(PlayState& play, const level::Image& image) {
    int word = 0;
    for (int x = 0; x < level::map_size; ++x)
        for (int y = 0; y < level::map_size; ++y) {
            int32_t code = image[word++];
            if (code == level::obj::start_marker) {
                // Every marker is recorded, so the last in file order wins.
                play.game.hero.x = x;
                play.game.hero.y = y;
                play.lasting.startx = x;
                play.lasting.starty = y;
                code = level::empty;
            }
            play.level.map[x * level::map_size + y] = code;
        }
    play.level.ncount = image[level::ncount_word];
    for (int i = 0; i < level::slots; ++i) {
        const level::Placement p = level::slot(image, i);
        Nasty& n = play.level.nasty[i];
        n.type = p.type;
        if (p.type != level::empty) {
            n.frame = nme2[p.type];
            n.flip = nme3[p.type];
            n.yo = nme4[p.type];
        } else {
            n.frame = n.flip = n.yo = level::empty;
        }
        n.x = p.x;
        n.cx = p.x;
        n.xo = 0;
        n.y = p.y;
        n.cy = p.y;
        n.x2 = p.x2;
        n.extra = p.extra;
    }
}

void init3(PlayState& play) {
    reset_level(play);  // paralax stays: the backdrop goes on from where the last level left it
    loadlevel(play);
    gen_backdrop(play);
    disp_submp(play, canvas().s);
    reset_clocks(play);
}

}  // namespace game
