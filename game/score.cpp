// score.cpp -- the hero's score grows by points and by doubling, and stops at its largest value
#include "game/score.h"

#include "game/state.h"

#include <limits>

namespace game {

namespace {
constexpr int most = std::numeric_limits<int>::max();
}  // namespace

// A long enough game with doublers would run past what the score can hold; it stays at the top.
void add_score(int points) { hero.score = hero.score > most - points ? most : hero.score + points; }

void double_score() { add_score(hero.score); }

}  // namespace game
