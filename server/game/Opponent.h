#pragma once

#include <cstdint>
#include <random>

#include "server/game/Rules.h"

namespace gameserver {

class WordList;

// The built-in opponent's turn: one or two guesses that fit the letters the hints show, the
// word solved more often the longer it has been played, scored as the app's board scores them.
Move opponentMove(const Game& game, std::int64_t bot, const WordList& words, std::mt19937_64& random);

}  // namespace gameserver
