#pragma once

#include <map>
#include <optional>
#include <string>

namespace soak {

// How a scenario's two players start, from the farthest to the nearest to the board:
// - Random: both look for a random real-time game on the main screen, the second a few
//   seconds after the first (or too late, after the first one's bot game began);
// - Invitation: the first invites the second by name, the second's main screen finds it;
// - Rematch: both are on the screen that ends a finished game, its room left, and may ask for
//   a rematch;
// - Rounds: both are in one room on the screen before the first round;
// - Board: both are in one room on the board of the first round.
enum class Start { Random, Invitation, Rematch, Rounds, Board };

inline constexpr Start kStarts[] = {Start::Random, Start::Invitation, Start::Rematch, Start::Rounds, Start::Board};

const char* startName(Start start);
std::optional<Start> startNamed(const std::string& name);

// The two players of every scenario, as each one's store holds its account.
struct Identity {
    int id;
    const char* name;
};
inline constexpr Identity kPlayers[2] = {{7, "ana"}, {9, "leo"}};

// The key=value pairs of a tab-separated text (a device's verdict).
std::map<std::string, std::string> readPairs(const std::string& text);

}  // namespace soak
