// loading.h -- the level cycle: level files by number, their conversion into the game's model, next-level start
#pragma once

#include "level/level_file.h"

namespace game {

struct PlayState;

// Loads level `curlev`; ends the program with "Can't find level data" when its file is missing
// and with a one-line message when it is damaged.
void loadlevel(PlayState& play);

// From now on every level number loads `path` (a designer trying out one level); the string must
// outlive the program's play.
void play_only(const char* path);

// Reads the named level file into the model (through lve_fle); ends the program on a damaged file,
// and, for the one level of --level, on a level without a start marker or an exit.
void loadlevl(PlayState& play, const char* name);

// Ends the program with one line naming `name` when `image` has no start marker or no exit.
void refuse_unplayable(const char* name, const level::Image& image);

// Converts a level image into the map, the live enemy table and the start position.
void apply_level(PlayState& play, const level::Image& image);

// Starts the next level; curlev already holds its number.
void init3(PlayState& play);

// The file name of level `number`, "levelN.lvx".
void level_file_name(int number, char* out, int size);

}  // namespace game
