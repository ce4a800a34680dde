#pragma once

#include <string>
#include <vector>

#include "platform/engine/base/Value.h"
#include "platform/realtime/Hashtable.h"
#include "platform/realtime/Player.h"
#include "platform/realtime/Protocol.h"

namespace realtime {

class Client;

// The room a client is in, as the client knows it: the service's answer to the join, kept up
// to date by the messages that follow. Changes made here apply at once and are sent to the
// service. Outside a room it is empty (no name, no players) and changes do nothing.
class Room {
public:
    explicit Room(Client& client) : client_(client) {}

    const std::string& getName() const { return name_; }
    // Members still in the room, inactive ones included.
    int getPlayerCount() const { return static_cast<int>(players_.size()); }
    // Ordered by number.
    const std::vector<Player>& getPlayers() const { return players_; }
    const Player* getPlayerForNumber(int number) const;
    int getMaxPlayers() const { return maxPlayers_; }
    bool getIsOpen() const { return isOpen_; }
    bool getIsVisible() const { return isVisible_; }
    const Hashtable& getCustomProperties() const { return properties_; }
    const std::vector<std::string>& getPropsListedInLobby() const { return propsListedInLobby_; }

    void setIsOpen(bool isOpen);
    void setIsVisible(bool isVisible);
    void addCustomProperty(const std::string& key, const engine::Value& value);
    void addCustomProperties(const Hashtable& properties);

private:
    friend class Client;
    void reset();
    void load(const protocol::RoomSnapshot& snapshot);
    void putPlayer(const protocol::PlayerInfo& player);
    void removePlayer(int number);
    void markInactive(int number);
    void rename(int number, const std::string& name);
    bool joined() const { return !name_.empty(); }

    Client& client_;
    std::string name_;
    std::vector<Player> players_;
    int maxPlayers_ = 0;
    bool isOpen_ = false;
    bool isVisible_ = false;
    Hashtable properties_;
    std::vector<std::string> propsListedInLobby_;
};

}  // namespace realtime
