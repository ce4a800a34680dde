#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "server/game/Game.h"

namespace gameserver {

class WordList;

// One turn of a turn-based game as a player sends it: the points of the round, the jokers held,
// the guesses of the turn and the marks of the word they leave.
struct Move {
    int tries = 1;  // the turn on the word it was played as ("ronda" in the request)
    bool steal = false;
    std::array<std::int64_t, 4> jokers{};
    bool solved = false;
    std::array<int, 4> greens{};
    std::string oranges;
    std::vector<int> greenJokers;
    std::string orangePattern = "-----";
    bool starFound = false;
    std::vector<std::int64_t> points;  // per round; the round being played counts
    std::vector<std::string> guesses;

    // Two sendings of the same move give the same text.
    std::string fingerprint() const;
};

// What the rules need besides the game: the words, the generator, the clock and the settings.
struct RuleContext {
    const WordList& words;
    std::mt19937_64& random;
    std::int64_t now;
    int renewAfterTurns;
};

// Gives the game a fresh word for its current round: first turn, no guesses, no marks.
void startWord(Game& game, RuleContext& rules);

enum class MoveOutcome {
    kApplied,   // taken; the turn passed
    kRepeated,  // the player's last move sent again: nothing changed
    kFinished,  // taken, and it decided the game (the results are to be recorded)
};

// Plays `move` of `user` on the game. Throws Refusal("error_info_partida") when the game takes
// no move of this player now, and Refusal("error_campos") when the move contradicts itself.
MoveOutcome applyMove(Game& game, std::int64_t user, const Move& move, RuleContext& rules);

// Ends a running game as given up (the other wins), expired or refused (nobody wins).
void endGame(Game& game, int state, std::int64_t winner);

}  // namespace gameserver
