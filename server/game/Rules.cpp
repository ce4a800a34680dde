#include "server/game/Rules.h"

#include "server/game/Json.h"
#include "server/game/Refusal.h"
#include "server/game/WordList.h"

namespace gameserver {

std::string Move::fingerprint() const {
    Json out;
    out.beginObject();
    out.field("r", tries).field("s", steal ? 1 : 0).field("a", solved ? 1 : 0).field("d", starFound ? 1 : 0);
    out.beginArray("j");
    for (std::int64_t j : jokers) out.value(j);
    out.endArray().beginArray("v");
    for (int g : greens) out.value(std::int64_t{g});
    out.endArray().field("n", oranges).beginArray("c");
    for (int g : greenJokers) out.value(std::int64_t{g});
    out.endArray().field("m", orangePattern).beginArray("p");
    for (std::int64_t p : points) out.value(p);
    out.endArray().beginArray("w");
    for (const std::string& w : guesses) out.value(w);
    out.endArray().endObject();
    return out.str();
}

void startWord(Game& game, RuleContext& rules) {
    game.word = rules.words.pick(game.language, game.used, rules.random);
    game.used.push_back(game.word);
    game.tries = 1;
    game.guesses.clear();
    game.greens = {};
    game.oranges.clear();
    game.greenJokers.clear();
    game.orangePattern = "-----";
    game.starFound = false;
    // The starred position, counted from 0 as the boards count: 2 to 4, as in real-time games.
    game.star = std::uniform_int_distribution<int>(2, 4)(rules.random);
}

void endGame(Game& game, int state, std::int64_t winner) {
    game.state = state;
    game.winner = winner;
    for (Player& p : game.players) p.awaitingEnd = false;
}

MoveOutcome applyMove(Game& game, std::int64_t user, const Move& move, RuleContext& rules) {
    Player* me = game.player(user);
    if (!me) throw Refusal(msg::kGame);
    // A move whose reply was lost comes again, possibly long after: it was taken once.
    std::string fingerprint = move.fingerprint();
    if (!me->lastMove.empty() && me->lastMove == fingerprint) return MoveOutcome::kRepeated;
    if (!game.onTurn(user) || move.tries != game.tries) throw Refusal(msg::kGame);
    Player* other = game.opponentOf(user);
    if (!other) throw Refusal(msg::kGame);
    const int r = game.round - 1;
    if (move.points.size() < static_cast<std::size_t>(game.round)) throw Refusal(msg::kFields);
    if (move.solved && (move.guesses.empty() || move.guesses.back() != game.word)) throw Refusal(msg::kFields);

    me->points[r] = move.points[r];
    me->jokers = move.jokers;
    me->solvedWord.clear();
    me->oldWord.clear();
    me->robbed = false;
    me->lastMove = fingerprint;
    game.guesses.insert(game.guesses.end(), move.guesses.begin(), move.guesses.end());
    game.greens = move.greens;
    game.oranges = move.oranges;
    game.greenJokers = move.greenJokers;
    game.orangePattern = move.orangePattern.empty() ? "-----" : move.orangePattern;
    game.starFound = move.starFound;
    if (move.steal) {
        // The mover's points of the round already include what was taken.
        other->points[r] = 0;
        other->robbed = true;
    }
    game.turn = other->id;  // the turn always passes: after a solved word the other opens the round
    game.last = rules.now;

    if (move.solved) {
        game.roundWords[r] = game.word;
        other->solvedWord = game.word;
        ++me->solved;
        if (game.round < 4) {
            ++game.round;
            startWord(game, rules);
            return MoveOutcome::kApplied;
        }
        std::int64_t mine = me->total(), theirs = other->total();
        endGame(game, kFinished, mine > theirs ? me->id : theirs > mine ? other->id : 0);
        game.round = 5;
        // The other player learns the result from the game and answers it (a rematch or not);
        // the built-in opponent never does.
        other->awaitingEnd = !other->bot;
        return MoveOutcome::kFinished;
    }
    if (game.tries >= rules.renewAfterTurns) {
        other->oldWord = game.word;
        startWord(game, rules);
    } else {
        ++game.tries;
    }
    return MoveOutcome::kApplied;
}

}  // namespace gameserver
