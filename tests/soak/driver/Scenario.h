#pragma once

#include <string>
#include <vector>

#include "soak/Plan.h"

namespace soak {

// What goes wrong in a scenario, at a moment of its active part, to one of its two devices.
struct Fault {
    enum Type {
        Drop,        // the connection breaks; the app reconnects by itself
        Outage,      // the service cannot be reached for a while (the connection breaks too)
        Late,        // everything for the device arrives late, in order, after a while
        Duplicated,  // the next few game events reach the device twice
        Background,  // the app goes to the background for a while
        Kill,        // the app's process is killed: its player is gone
    };
    Type type;
    double at;          // seconds of frame time
    int device;         // 0 or 1
    double length = 0;  // Outage, Late, Background: seconds
    int count = 0;      // Duplicated: events
};

const char* faultName(Fault::Type type);
inline constexpr int kFaultTypes = 6;

// A scenario, drawn from its seed: how the players start, when each one opens its first screen
// and leaves on purpose, the game they share, how long the players act, and the faults.
struct Scenario {
    unsigned seed = 0;
    Start start = Start::Random;
    double openAt[2] = {0, 0};
    double leaveAt[2] = {-1, -1};
    std::string word;
    int star = 3;
    int gameId = 1;
    // The players act (and faults come) for this long; then the scenario runs on, untouched,
    // for kQuiet seconds before the screens are judged.
    double active = 60;
    std::vector<Fault> faults;

    static Scenario draw(unsigned seed);
    // One line: the start, the moments and the faults.
    std::string describe() const;
};

// Long enough for every wait of the game to end on its own: an inactive opponent's 15 s, the
// 30 s start countdown, the bot game 20 to 29 s after a search began.
inline constexpr double kQuiet = 75;

}  // namespace soak
