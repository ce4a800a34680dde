#pragma once

#include <string>
#include <vector>

#include "platform/realtime/Hashtable.h"

namespace realtime {

// How a new room is made. A max players of 0 means no limit; a player time-to-live below 0
// keeps a dropped player forever, 0 removes it at once.
struct RoomOptions {
    bool isVisible = true;
    bool isOpen = true;
    int maxPlayers = 0;
    Hashtable customRoomProperties;
    std::vector<std::string> propsListedInLobby;
    int playerTtl = 0;
    int emptyRoomTtl = 0;
    std::string lobbyName;
    int lobbyType = 0;
    std::vector<std::string> plugins;
    bool publishUserId = false;
    bool operator==(const RoomOptions&) const = default;
};

}  // namespace realtime
