// enemy_types.h -- one row per enemy type, and the per-type arrays both programs and the tools index
#pragma once

#include "level/level_file.h"

#include <array>
#include <cstdint>

namespace level {

constexpr int max_enemy_frames = 7;

struct EnemyType {
    int32_t sprite;  // shown from loading until the first animation step; the editor's picture of the type
    int32_t flip;    // start flip: 1 drawn mirrored
    int32_t yo;      // drawing offset below the top of the row, pixels
    std::array<int32_t, max_enemy_frames> frames;  // animation frames; 0 past the count
    int32_t frame_count;
    int32_t frame_delay;  // frame-clock units between two frames
    int32_t width, height;  // contact box, pixels
};

constexpr std::array<EnemyType, enemy_types> enemy_table = {{
    {59, 0, 2, {59, 60, 61, 62, 63, 0, 0}, 5, 5, 16, 16},
    {64, 0, 2, {66, 67, 66, 65, 64, 0, 0}, 5, 8, 30, 30},
    {68, 1, 6, {0, 0, 0, 0, 0, 0, 0}, 0, 0, 44, 26},  // no animation: shows object 0 once it animates
    {74, 0, 2, {76, 77, 76, 75, 74, 0, 0}, 5, 8, 30, 30},
    {78, 0, 2, {80, 81, 80, 79, 78, 0, 0}, 5, 8, 30, 30},
    {82, 0, 2, {82, 83, 84, 85, 0, 0, 0}, 4, 18, 16, 20},
    {93, 0, 3, {93, 94, 95, 0, 0, 0, 0}, 3, 18, 30, 30},
    {96, 0, 2, {97, 98, 99, 100, 99, 98, 0}, 6, 8, 53, 25},
    {102, 0, 3, {102, 103, 104, 105, 106, 107, 108}, 7, 15, 40, 30},
    {109, 0, 0, {109, 110, 111, 110, 0, 0, 0}, 4, 18, 43, 37},
    {112, 0, 9, {112, 113, 114, 115, 0, 0, 0}, 4, 8, 65, 40},
    {116, 0, 10, {117, 118, 116, 0, 0, 0, 0}, 3, 18, 28, 23},
    {119, 0, -3, {121, 120, 119, 0, 0, 0, 0}, 3, 20, 43, 20},
    {130, 0, 11, {136, 137, 136, 135, 134, 0, 0}, 5, 8, 30, 30},
}};

// One column of the table, as the per-type arrays the game indexes by type.
constexpr std::array<int32_t, enemy_types> enemy_column(int32_t EnemyType::*field) {
    std::array<int32_t, enemy_types> out{};
    for (int t = 0; t < enemy_types; ++t) out[t] = enemy_table[t].*field;
    return out;
}

constexpr std::array<int32_t, enemy_types> nme2 = enemy_column(&EnemyType::sprite);
constexpr std::array<int32_t, enemy_types> nme3 = enemy_column(&EnemyType::flip);
constexpr std::array<int32_t, enemy_types> nme4 = enemy_column(&EnemyType::yo);
constexpr std::array<int32_t, enemy_types> nfr = enemy_column(&EnemyType::frame_count);
constexpr std::array<int32_t, enemy_types> ndly2 = enemy_column(&EnemyType::frame_delay);

// Seven frames per type, type t's at t * 7 .. t * 7 + 6.
constexpr std::array<int32_t, enemy_types * max_enemy_frames> nmve = [] {
    std::array<int32_t, enemy_types * max_enemy_frames> out{};
    for (int t = 0; t < enemy_types; ++t)
        for (int k = 0; k < max_enemy_frames; ++k)
            out[t * max_enemy_frames + k] = enemy_table[t].frames[k];
    return out;
}();

// Width and height per type, type t's at t * 2 and t * 2 + 1.
constexpr std::array<int32_t, enemy_types * 2> nastydim = [] {
    std::array<int32_t, enemy_types * 2> out{};
    for (int t = 0; t < enemy_types; ++t) {
        out[t * 2] = enemy_table[t].width;
        out[t * 2 + 1] = enemy_table[t].height;
    }
    return out;
}();

}  // namespace level
