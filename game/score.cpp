// score.cpp -- the hero's score grows by points and by doubling, and stops at its largest value
#include "game/score.h"

#include "game/state.h"

#include <limits>

namespace game {

namespace {
constexpr int most = std::numeric_limits<int>::max();
}  // namespace

// A long enough game with doublers would run past what the score can hold; it stays at the top.
void add_score(PlayState& play, int points) { play.game.hero.score = play.game.hero.score > most - points ? most : play.game.hero.score + points; }

void double_score(PlayState& play) { add_score(play, play.game.hero.score); }

}  // namespace game
