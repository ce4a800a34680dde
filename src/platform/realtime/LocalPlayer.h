#pragma once

#include <string>

#include "platform/realtime/Player.h"

namespace realtime {

class Client;

// The client's own player: its name goes with every join, and a change made inside a room
// reaches the service at once. Its number is -1 outside a room.
class LocalPlayer : public Player {
public:
    explicit LocalPlayer(Client& client) : client_(client) {}
    void setName(const std::string& name);

private:
    Client& client_;
};

}  // namespace realtime
