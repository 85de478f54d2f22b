// catalogue.h -- which object of brastok.dat holds what: the indices both programs and the builder share
#pragma once

namespace level {

// The kinds of object a data-file index must hold. The builder writes them, the loaders check them.
enum class Kind { bitmap, palette, font, sample, midi };

namespace obj {
constexpr int count = 543;  // objects 0..542: what every data file holds

constexpr int type2_enemy = 0;  // type-2 enemies show object 0 once they animate
constexpr int puff_first = 33;  // defeat puff, 33..38
constexpr int puff_last = 38;
constexpr int font_small = 39;  // status line; editor title, offsets and legend
constexpr int font_large = 40;  // bonus, final score, credits; editor menu
constexpr int hero_first = 41;  // hero frames 41..58
constexpr int hero_last = 58;
constexpr int start_marker = 41;  // also the first hero frame
constexpr int hero_stand = 50;
constexpr int hero_fall = 57;
constexpr int enemy_first = 59;  // enemy frames 59..137
constexpr int enemy_last = 137;
constexpr int game_palette = 138;
constexpr int item_first = 139;  // items 139..174
constexpr int item_last = 174;
constexpr int tile_first = 175;  // 16 x 16 tiles 175..510
constexpr int tile_last = 510;
constexpr int water_a = 273;
constexpr int water_b = 274;
constexpr int exit_a = 438;
constexpr int exit_b = 439;
constexpr int arrow_up_a = 469;  // editor scroll buttons, each a pair of tiles
constexpr int arrow_up_b = 470;
constexpr int arrow_side_a = 492;
constexpr int arrow_side_b = 493;
constexpr int arrow_down_a = 494;
constexpr int arrow_down_b = 495;
constexpr int title_palette = 511;
constexpr int credits_music = 512;
constexpr int title_music = 513;
constexpr int title_background = 514;
constexpr int title_sprite_a = 515;
constexpr int title_sprite_b = 516;
constexpr int sample_first = 517;  // samples 517..538
constexpr int sample_last = 538;
constexpr int snd_extra_life = 517;
constexpr int snd_clubbed = 519;  // enemy clubbed, score doubler
constexpr int snd_jump = 520;
constexpr int snd_game_over = 530;
constexpr int snd_exit = 534;  // level exit, speed items
constexpr int snd_hurt = 536;
constexpr int snd_water = 537;
constexpr int snd_hazard = 538;
constexpr int title_strip = 539;
constexpr int bonus_picture = 540;
constexpr int game_over_picture = 541;
constexpr int backdrop = 542;
// Optional, after the required objects: levels 2 and 3's own backdrops, drawn in place of 542 when the
// data file has them. A data file without them plays every level in front of 542.
constexpr int backdrop_level2 = 543;
constexpr int backdrop_level3 = 544;
constexpr int count_with_backdrops = 545;  // objects 0..544, as the build writes them
}  // namespace obj

// The backdrop picture level `number` (1..3) asks for; whether the data file holds it is the caller's to check.
constexpr int backdrop_of(int number) {
    return number == 2 ? obj::backdrop_level2 : number == 3 ? obj::backdrop_level3 : obj::backdrop;
}

// The kind that object `index` (0..544) must have.
constexpr Kind kind_of(int index) {
    switch (index) {
    case obj::font_small:
    case obj::font_large:
        return Kind::font;
    case obj::game_palette:
    case obj::title_palette:
        return Kind::palette;
    case obj::credits_music:
    case obj::title_music:
        return Kind::midi;
    default:
        break;
    }
    if (index >= obj::sample_first && index <= obj::sample_last) return Kind::sample;
    return Kind::bitmap;
}

// True when a map cell may hold `code`: empty, or an object that is a bitmap.
constexpr bool valid_cell_code(int code) {
    return code == -1 || (code >= 0 && code <= obj::tile_last && kind_of(code) == Kind::bitmap);
}

constexpr const char* kind_name(Kind k) {
    switch (k) {
    case Kind::bitmap: return "bitmap";
    case Kind::palette: return "palette";
    case Kind::font: return "font";
    case Kind::sample: return "sample";
    case Kind::midi: return "MIDI";
    }
    return "?";
}

}  // namespace level
