#pragma once

#include <string>
#include <vector>

#include "platform/realtime/Hashtable.h"
#include "platform/realtime/Payload.h"
#include "platform/realtime/Player.h"

namespace realtime {

// Receives the debug lines of the real-time layer.
class BaseListener {
public:
    virtual ~BaseListener() = default;
    virtual void debugReturn(int level, const std::string& message) { (void)level, (void)message; }
};

// What a client tells its user. Every call comes from inside the client's own service(), in
// the order the service produced the causes. The bodies do nothing, so a listener overrides
// only what it needs.
class Listener : public BaseListener {
public:
    virtual void warningReturn(int warningCode) { (void)warningCode; }
    virtual void clientErrorReturn(int errorCode) { (void)errorCode; }
    virtual void serverErrorReturn(int errorCode) { (void)errorCode; }

    virtual void connectReturn(int errorCode, const std::string& errorString, const std::string& region,
                               const std::string& cluster) {
        (void)errorCode, (void)errorString, (void)region, (void)cluster;
    }
    virtual void disconnectReturn() {}
    virtual void connectionErrorReturn(int errorCode) { (void)errorCode; }

    virtual void createRoomReturn(int localPlayerNr, const Hashtable& roomProperties, const Hashtable& playerProperties,
                                  int errorCode, const std::string& errorString) {
        (void)localPlayerNr, (void)roomProperties, (void)playerProperties, (void)errorCode, (void)errorString;
    }
    virtual void joinRoomReturn(int localPlayerNr, const Hashtable& roomProperties, const Hashtable& playerProperties,
                                int errorCode, const std::string& errorString) {
        (void)localPlayerNr, (void)roomProperties, (void)playerProperties, (void)errorCode, (void)errorString;
    }
    virtual void joinRandomRoomReturn(int localPlayerNr, const Hashtable& roomProperties,
                                      const Hashtable& playerProperties, int errorCode,
                                      const std::string& errorString) {
        (void)localPlayerNr, (void)roomProperties, (void)playerProperties, (void)errorCode, (void)errorString;
    }
    virtual void leaveRoomReturn(int errorCode, const std::string& errorString) { (void)errorCode, (void)errorString; }

    // A player joined the room (the local player's own join included); playerNrs holds every
    // member after the join.
    virtual void joinRoomEventAction(int playerNr, const std::vector<int>& playerNrs, const Player& player) {
        (void)playerNr, (void)playerNrs, (void)player;
    }
    // A player left for good, or dropped out and stays as inactive.
    virtual void leaveRoomEventAction(int playerNr, bool isInactive) { (void)playerNr, (void)isInactive; }
    virtual void customEventAction(int playerNr, int eventCode, const Payload& content) {
        (void)playerNr, (void)eventCode, (void)content;
    }
    virtual void onRoomPropertiesChange(const Hashtable& changes) { (void)changes; }
};

}  // namespace realtime
