// the_game.cpp -- the program's one game, defined once
#include "game/the_game.h"

namespace game {

PlayState play;

}  // namespace game
