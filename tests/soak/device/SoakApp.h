#pragma once

#include <memory>
#include <string>

#include "core/app/Aplicacion.h"
#include "soak/Channel.h"
#include "soak/Plan.h"
#include "soak/device/Agent.h"
#include "soak/device/GameServerStandIn.h"
#include "soak/device/RelayTransport.h"

class PartidaLive;

namespace soak {

// The app of one device of a scenario, as a phone runs it, with three stand-ins: the game
// server (GameServerStandIn), the real-time service (the driver's cloud, through
// RelayTransport) and the player (Agent). Frames run only when the driver says, so that the two
// devices of a scenario and their cloud move in lock step.
class SoakApp {
public:
    struct Options {
        int role = 0;  // which of kPlayers this device is
        unsigned seed = 1;
        Start start = Start::Random;
        // Random and Invitation: the frame time at which the main screen opens.
        double openAt = 0;
        // The player's moment to leave, or -1.
        double leaveAt = -1;
        // Rematch, Rounds and Board: the game both players share.
        std::string word = "perro";
        int posComodin = 3;
        int gameId = 1;
        std::string writable;
    };

    SoakApp(const Options& options, Channel& channel);
    ~SoakApp();

    // Serves the driver's commands until it says quit (0) or goes away (3).
    int serve();

private:
    void frame(bool mayAct);
    // Opens the scenario's first screen when its moment has come.
    void beginWhenReady();
    // What a player does to go on from where it is: the waiting popup's cancel, else the back
    // key.
    void wayOn();
    // The game record both players share, as this player holds it, at that round.
    PartidaLive* record(int round) const;

    Options options_;
    Channel& channel_;
    std::shared_ptr<RelayTransport> relay_;
    GameServerStandIn server_;
    Agent agent_;
    Aplicacion aplicacion_;
    bool begun_ = false;
};

}  // namespace soak
