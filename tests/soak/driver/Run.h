#pragma once

#include <string>
#include <vector>

#include "soak/driver/Scenario.h"

namespace soak {

// What one scenario came to.
struct Outcome {
    Scenario scenario;
    // Each stuck screen or crash, as a line naming the player.
    std::vector<std::string> stuck;
    std::vector<std::string> crashes;
    // Where each player ended ("killed" for a process the scenario killed).
    std::string ended[2];
    // The faults that were applied (those of a player already gone are not).
    int applied[kFaultTypes] = {};
    bool left[2] = {false, false};
    // A player who ended on a real-time game screen whose client is in no room (a refused
    // rejoin): not stuck, since the back key still leaves, but counted.
    bool roomless[2] = {false, false};
    // The trace (with --verbose): the faults, the screens each player went through, the
    // verdicts; on a failure, the end of each device's log.
    std::string trace;
    bool ok() const { return stuck.empty() && crashes.empty(); }
};

// Runs one scenario: the two devices (the program at `device`) in processes of their own, on one
// simulated cloud, frame by frame, with the scenario's faults. `folder` is a new empty folder
// for the devices' writable folders and logs.
Outcome runScenario(const Scenario& scenario, const std::string& device, const std::string& folder, bool verbose);

}  // namespace soak
