// playfield.cpp -- the backdrop, the water frames, and the playfield composed each tick with the enemy contact
#include "game/playfield.h"

#include "game/clock.h"
#include "game/platform.h"
#include "game/score.h"
#include "game/sprites.h"
#include "game/state.h"
#include "level/geometry.h"
#include "level/play_palette.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace game {

namespace {

constexpr int tile_columns = 21;   // columns of tiles drawn
constexpr int enemy_columns = 23;  // enemies are looked for two columns further
constexpr int view_rows = 14;
constexpr int band_rows = 4;       // backdrop rows per colour band

// Enemies in the scanned window, bucketed by cell so a single pass over the slots keeps the
// order column, row, slot. Scratch of one call, one a thread, for games played on several at once.
constexpr int window_cells = enemy_columns * view_rows;
thread_local constinit std::array<int16_t, window_cells + 1> bucket_start{};
thread_local constinit std::array<int16_t, level::slots> in_order{};

void draw_cell(PlayState& play, BITMAP* bitmap, int code, int px, int py) {
    if (code == level::empty || code == level::obj::water_b) return;
    if (code == level::obj::water_a)
        put_sprite(bitmap, play.lasting.water_pointer, px, py);
    else if (code < level::obj::tile_first)
        put_sprite(bitmap, code, px, py + 2);  // low codes and items sit 2 pixels down
    else if (code <= level::obj::tile_last)
        put_sprite(bitmap, code, px, py);
}

bool on_start_position(PlayState& play) {
    return play.game.hero.x == play.lasting.startx && play.game.hero.y == play.lasting.starty && play.game.hero.xo == 0 && play.game.hero.yo == 0;
}

void kill(PlayState& play, Nasty& n, int ex2, int ey) {
    add_score(play, n.type * 100);
    play.game.puff.deadanim = 1;
    play.game.puff.deadanimfr = level::obj::puff_first;
    play.game.puff.deadanimtm1 = frme;
    play.game.puff.deadanimx = ex2;
    play.game.puff.deadanimy = ey;
    const int32_t frame = n.frame;  // the only word an emptied slot keeps
    n = {-1, -1, -1, -1, -1, -1, -1, frame, -1, -1, -1};
    game_edge::play_sample(level::obj::snd_clubbed);
}

void contact(PlayState& play, Nasty& n, int hx, int hy, int ex, int ey) {
    const int w = nastydim[n.type * 2];
    const int h = nastydim[n.type * 2 + 1];
    play.tick.hero_hit = 1;
    const int hx2 = play.game.hero.dir == 0 ? hx - 4 : hx + 4;
    const int ex2 = n.flip == 0 ? ex - 4 : ex + 4;
    if (!(hx <= ex2 + w - 6 && hx2 + 16 >= ex && hy <= ey + h - 5 && hy + 20 >= ey + 6)) play.tick.hero_hit = 0;
    if (play.game.invince_flag != 0) play.tick.hero_hit = 0;
    if (on_start_position(play)) play.tick.hero_hit = 0;  // safe on the start cell after a lost life
    if (play.tick.hero_hit != 1) return;
    const bool facing = (play.game.hero.dir == 1 && n.flip == 0) || (play.game.hero.dir == 0 && n.flip == 1);
    if (play.game.hero.wacking == 1 && facing) {
        kill(play, n, ex2, ey);
    } else {
        play.tick.hero_hit2 = 1;
        game_edge::play_sample(level::obj::snd_hurt);
    }
}

// Lists the live enemies inside the scanned window in drawing order: column, row, slot.
int window_enemies(PlayState& play) {
    bucket_start.fill(0);
    const int last = play.level.ncount < level::max_ncount ? play.level.ncount : level::max_ncount;
    auto bucket = [&play](const Nasty& n) {
        const int c = n.cx - play.level.lxoff, r = n.cy - play.level.lyoff;
        if (n.type == level::empty || c < 0 || c >= enemy_columns || r < 0 || r >= view_rows) return -1;
        return c * view_rows + r;
    };
    for (int i = 0; i <= last; ++i) {
        const int b = bucket(play.level.nasty[i]);
        if (b >= 0) ++bucket_start[b + 1];
    }
    for (int b = 0; b < window_cells; ++b) bucket_start[b + 1] += bucket_start[b];
    const int count = bucket_start[window_cells];
    for (int i = 0; i <= last; ++i) {
        const int b = bucket(play.level.nasty[i]);
        if (b >= 0) in_order[bucket_start[b]++] = static_cast<int16_t>(i);
    }
    return count;
}

}  // namespace

void gen_backdrop(PlayState& play) {
    BITMAP* const s2 = canvas().s2;
    clear_to_color(s2, 0);
    for (int y = 0; y < s2->h; ++y) hline(s2, 0, y, s2->w - 1, level::ramp_first + (y / band_rows) % level::ramp_size);
    // Levels 2 and 3 show their own picture where the data file has one, standing on the shown
    // window's bottom edge as 542 does; --backdrop picks one level's for every level.
    const int number = program.backdrop != 0 ? program.backdrop : play.game.curlev;
    BITMAP* own = level::backdrop_of(number) != level::obj::backdrop ? sprite(level::backdrop_of(number)) : nullptr;
    if (own != nullptr)
        masked_draw(s2, own, 0, std::max(0, level::view_h - own->h), false);
    else
        put_sprite(s2, level::obj::backdrop, 0, 14);
}

void water_animation(PlayState& play) {
    if (step_due(play.level.water_timer, 33)) {
        ++play.lasting.water_pointer;
        play.level.water_timer = frme;
    }
    if (play.lasting.water_pointer == level::obj::water_b + 1) play.lasting.water_pointer = level::obj::water_a;
}

namespace {

void compose(PlayState& play, BITMAP* bitmap, bool contact_tests) {
    blit(canvas().s2, bitmap, play.game.paralax, 0, play.level.lxoff2, play.level.lyoff2, level::view_w, level::view_h);

    for (int c = 0; c < tile_columns; ++c)
        for (int r = 0; r < view_rows; ++r) draw_cell(play, bitmap, cell(play, play.level.lxoff + c, play.level.lyoff + r), c * level::cell_px, r * level::cell_px);

    const int hx = level::to_pixel(play.game.hero.x, play.game.hero.xo, play.level.lxoff);
    const int hy = level::to_pixel(play.game.hero.y, play.game.hero.yo, play.level.lyoff);
    const int count = window_enemies(play);
    for (int k = 0; k < count; ++k) {
        Nasty& n = play.level.nasty[in_order[k]];
        const int ex = level::to_pixel(n.cx, n.xo, play.level.lxoff);
        const int ey = level::to_pixel(n.cy, n.yo, play.level.lyoff);
        put_sprite(bitmap, n.frame, ex, ey, n.flip != 0);
        if (contact_tests) contact(play, n, hx, hy, ex, ey);
    }
}

}  // namespace

void disp_submp(PlayState& play, BITMAP* bitmap) { compose(play, bitmap, true); }

void draw_submp(PlayState& play, BITMAP* bitmap) { compose(play, bitmap, false); }

}  // namespace game
