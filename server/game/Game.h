#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

class Database;
class Json;

// The states of a turn-based game, as the client numbers them.
enum GameState { kWaiting = 0, kRunning = 1, kFinished = 2, kGivenUp = 3, kExpired = 4 };

// One player of a turn-based game.
struct Player {
    std::int64_t id = 0;
    std::string name;
    std::string socialId;
    bool bot = false;
    std::array<std::int64_t, 4> points{};  // per round
    std::array<std::int64_t, 4> jokers{};  // time, green, orange, steal
    int solved = 0;                        // words this player solved
    std::string solvedWord;                // the other solved it; shown until this player's next move
    std::string oldWord;                   // a word replaced after too many turns; likewise
    bool robbed = false;                   // the other took this round's points; likewise
    bool awaitingEnd = false;              // the game is decided and waits for this player's answer
    bool hidden = false;                   // deleted from this player's lists
    std::string lastMove;                  // the last move the server took from this player

    // Seen from the player the game was loaded for (the other player's row).
    bool unreadChat = false;
    std::int64_t lastChat = 0;

    std::int64_t total() const { return points[0] + points[1] + points[2] + points[3]; }
};

// A turn-based game. The word state (guesses, greens, oranges, jokers' marks) is the state of
// the current word, which both players play in turn.
struct Game {
    std::int64_t id = 0;
    std::string language = "es";
    int state = kWaiting;
    std::int64_t winner = -1;  // -1 undecided, 0 nobody, else the winner's id
    std::int64_t inviter = 0;  // who made the game
    std::int64_t invitee = 0;  // the other; 0 while a random game waits
    bool accepted = false;     // the invitee has accepted (random games start accepted)
    bool random = false;
    std::int64_t turn = 0;
    int round = 1;  // 1 to 4; 5 once the fourth word is solved
    int tries = 1;  // turns on the current word, the one being played included
    std::string word;
    int star = 2;
    std::vector<std::string> guesses;
    std::array<int, 4> greens{};
    std::string oranges;
    std::vector<int> greenJokers;
    std::string orangePattern = "-----";
    bool starFound = false;
    std::array<std::string, 4> roundWords;
    std::vector<std::string> used;  // every word this game has played
    std::int64_t created = 0;
    std::int64_t last = 0;        // the last move, or the creation
    std::vector<Player> players;  // the inviter first

    Player* player(std::int64_t user);
    const Player* player(std::int64_t user) const;
    Player* opponentOf(std::int64_t user);
    const Player* opponentOf(std::int64_t user) const;

    bool decided() const { return winner >= 0; }
    // Whether `user` may move now.
    bool onTurn(std::int64_t user) const;
};

// What `viewer` sees of a game: the state, whose turn and the pending kind.
struct View {
    int state;
    bool myTurn;
    int pending;  // -1 none; 0 my random game unpaired; 1 my invitation unanswered; 2 an invitation to me
};
View viewOf(const Game& game, std::int64_t viewer);

// Store access. Games are loaded with the chat marks as `viewer` sees them.
std::optional<Game> loadGame(Database& db, std::int64_t id, std::int64_t viewer);
std::vector<Game> gamesOf(Database& db, std::int64_t viewer);  // latest first
std::int64_t insertGame(Database& db, Game& game);             // sets game.id
void saveGame(Database& db, const Game& game);
void deleteGame(Database& db, std::int64_t id);

// Adds the results of a game that has just ended to its players' totals.
void recordResult(Database& db, const Game& game);

// The game object the client reads, as `viewer` sees it, written as members of the object
// that `out` has open.
void writeGame(Json& out, const Game& game, std::int64_t viewer, std::int64_t now);

// The four lists of the main screen and the members around them.
void writeLists(Json& out, Database& db, std::int64_t viewer, std::int64_t now);

// "YYYY-MM-DD HH:MM:SS", UTC.
std::string dateText(std::int64_t seconds);

// Text forms of the word state kept in the store.
std::string joinWords(const std::vector<std::string>& words);
std::vector<std::string> splitWords(const std::string& text);

}  // namespace gameserver
