/*
 * Keeps the client's copy of its room. The public setters change the copy first and then send a
 * request, while the private methods change the copy and send nothing. An empty name means outside
 * a room, and joined() relies on that.
 */
#include "platform/realtime/Room.h"

#include <algorithm>

#include "platform/realtime/Client.h"

namespace realtime {

// The pointer refers into players_, so it holds only until the list next changes.
const Player* Room::getPlayerForNumber(int number) const {
    for (const auto& player : players_) {
        if (player.getNumber() == number) return &player;
    }
    return nullptr;
}

// The request carries both flags, so the visible flag goes along as the copy has it.
void Room::setIsOpen(bool isOpen) {
    if (!joined()) return;
    isOpen_ = isOpen;
    client_.sendRequest(protocol::SetRoomFlags{isOpen_, isVisible_});
}

void Room::setIsVisible(bool isVisible) {
    if (!joined()) return;
    isVisible_ = isVisible;
    client_.sendRequest(protocol::SetRoomFlags{isOpen_, isVisible_});
}

void Room::addCustomProperty(const std::string& key, const engine::Value& value) {
    Hashtable properties;
    properties.put(key, value);
    addCustomProperties(properties);
}

// Sends only the given entries, not the merged table. An empty table sends nothing.
void Room::addCustomProperties(const Hashtable& properties) {
    if (!joined() || properties.empty()) return;
    properties_.merge(properties);
    client_.sendRequest(protocol::SetRoomProperties{properties});
}

void Room::reset() {
    name_.clear();
    players_.clear();
    maxPlayers_ = 0;
    isOpen_ = false;
    isVisible_ = false;
    properties_ = Hashtable();
    propsListedInLobby_.clear();
}

void Room::load(const protocol::RoomSnapshot& snapshot) {
    reset();
    name_ = snapshot.name;
    maxPlayers_ = snapshot.maxPlayers;
    isOpen_ = snapshot.isOpen;
    isVisible_ = snapshot.isVisible;
    properties_ = snapshot.properties;
    propsListedInLobby_ = snapshot.propsListedInLobby;
    for (const auto& player : snapshot.players) putPlayer(player);
}

// Keeps players_ sorted by number without duplicates. With members 1, 3 and 5, number 4 is
// inserted before 5, while number 3 overwrites the entry already there.
void Room::putPlayer(const protocol::PlayerInfo& info) {
    Player player(info.number, info.name, info.inactive);
    auto place = std::lower_bound(players_.begin(), players_.end(), info.number,
                                  [](const Player& p, int number) { return p.getNumber() < number; });
    if (place != players_.end() && place->getNumber() == info.number) {
        *place = player;
    } else {
        players_.insert(place, player);
    }
}

void Room::removePlayer(int number) {
    players_.erase(
        std::remove_if(players_.begin(), players_.end(), [number](const Player& p) { return p.getNumber() == number; }),
        players_.end());
}

void Room::markInactive(int number) {
    for (auto& player : players_) {
        if (player.getNumber() == number) player.inactive_ = true;
    }
}

void Room::rename(int number, const std::string& name) {
    for (auto& player : players_) {
        if (player.getNumber() == number) player.name_ = name;
    }
}

}  // namespace realtime
