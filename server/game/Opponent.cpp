#include "server/game/Opponent.h"

#include <algorithm>

#include "server/game/WordList.h"

namespace gameserver {

namespace {

// A word of the language other than the target that starts with the letters the hints show.
std::string guessFor(const Game& game, const WordList& words, std::mt19937_64& random) {
    const std::vector<std::string>& all = words.words(game.language);
    std::size_t known = static_cast<std::size_t>(std::min(game.tries, 4));
    std::string prefix = game.word.substr(0, known);
    std::vector<const std::string*> fitting;
    for (const std::string& w : all) {
        if (w != game.word && w.compare(0, known, prefix) == 0) fitting.push_back(&w);
    }
    if (!fitting.empty()) return *fitting[std::uniform_int_distribution<std::size_t>(0, fitting.size() - 1)(random)];
    const std::string* w = &all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(random)];
    return *w == game.word ? all[(w - all.data() + 1) % all.size()] : *w;
}

}  // namespace

Move opponentMove(const Game& game, std::int64_t bot, const WordList& words, std::mt19937_64& random) {
    const Player* me = game.player(bot);
    const int r = game.round - 1;
    Move move;
    move.tries = game.tries;
    move.jokers = me->jokers;
    move.greens = game.greens;
    move.oranges = game.oranges;
    move.greenJokers = game.greenJokers;
    move.orangePattern = game.orangePattern;
    move.starFound = game.starFound;

    static constexpr double kSolveChance[] = {0.15, 0.3, 0.5, 0.75};
    bool solves = std::bernoulli_distribution(kSolveChance[std::min(game.tries, 4) - 1])(random);
    int wrong = solves ? std::uniform_int_distribution<int>(0, 1)(random) : 2;
    for (int i = 0; i < wrong; ++i) move.guesses.push_back(guessFor(game, words, random));
    if (solves) move.guesses.push_back(game.word);

    // Scoring: 150 for each new green letter at the second to fifth positions, 100 for each
    // letter newly found elsewhere in the word, and for the solution 150 and a bonus that
    // shrinks with the turns and attempts spent.
    std::int64_t points = me->points[r];
    int attempt = 0;
    for (const std::string& guess : move.guesses) {
        ++attempt;
        for (int j = 0; j < 5; ++j) {
            if (guess[j] == game.word[j]) {
                if (j > 0 && !move.greens[j - 1]) {
                    move.greens[j - 1] = 1;
                    points += 150;
                }
                if (j == game.star) move.starFound = true;
            } else if (game.word.find(guess[j]) != std::string::npos &&
                       move.oranges.find(guess[j]) == std::string::npos) {
                move.oranges += guess[j];
                points += 100;
            }
        }
        if (guess == game.word) points += 150 + std::max(0, 600 - 100 * game.tries - 50 * attempt);
    }
    if (solves) {
        // As the app sends a solved turn: no marks of a word that is over.
        move.solved = true;
        move.greens = {};
        move.oranges.clear();
        move.greenJokers.clear();
        move.orangePattern = "-----";
        move.starFound = false;
    }
    move.points.assign(me->points.begin(), me->points.end());
    move.points[r] = points;
    return move;
}

}  // namespace gameserver
