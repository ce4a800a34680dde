/*
 * Stores the local player's name and reports a change to the service only while in a room.
 */
#include "platform/realtime/LocalPlayer.h"

#include "platform/realtime/Client.h"

namespace realtime {

void LocalPlayer::setName(const std::string& name) {
    if (name == name_) return;
    name_ = name;
    if (client_.getIsInGameRoom()) client_.sendRequest(protocol::SetPlayerName{name});
}

}  // namespace realtime
