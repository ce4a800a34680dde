#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

// What the server is started with: the command line of torvi-server, or a test's choice.
struct Options {
    std::string database;                // the SQLite file of the server's data
    int port = 0;                        // 0: a free port, printed at start
    std::string words = defaultWords();  // the app's word database (dicc.db)
    int botDelaySeconds = 5;             // the built-in opponent's delay; below 0 it never plays
    int turnHours = 48;                  // a turn not played within this ends the game
    int pendingDays = 7;                 // an unanswered invitation or an unpaired game lasts this long
    int renewAfterTurns = 20;            // unsolved turns on one word before it is replaced
    int hashIterations = 600000;         // PBKDF2 iterations of new password hashes
    std::optional<std::uint64_t> seed;   // the generator's seed (words, stars, the opponent); OS when absent
    bool quiet = false;                  // no line per action in the log

    // The clock, seconds since the epoch (tests set their own).
    std::function<std::int64_t()> clock;
    // Where the log lines go (standard error when empty).
    std::function<void(const std::string&)> log;

    static std::string defaultWords();
};

// Reads the command line of torvi-server into `options`. Returns "" on success, otherwise the
// text of what is wrong.
std::string parseOptions(const std::vector<std::string>& args, Options& options);

// The command line's help text.
const char* usage();

}  // namespace gameserver
