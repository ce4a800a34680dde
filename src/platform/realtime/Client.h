#pragma once

#include <deque>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/realtime/AuthenticationValues.h"
#include "platform/realtime/ClientState.h"
#include "platform/realtime/Hashtable.h"
#include "platform/realtime/Listener.h"
#include "platform/realtime/LocalPlayer.h"
#include "platform/realtime/Payload.h"
#include "platform/realtime/Protocol.h"
#include "platform/realtime/RaiseEventOptions.h"
#include "platform/realtime/Room.h"
#include "platform/realtime/RoomOptions.h"
#include "platform/realtime/Transport.h"

namespace realtime {

// One connection to the real-time service. Operations are sent at once and answer whether
// they could be sent; their results, and everything else the service says, reach the listener
// only from inside service(), in the order they arrived.
class Client {
public:
    static constexpr int PROTOCOL_UDP = 0;
    static constexpr int PROTOCOL_TCP = 1;
    // The service's default address.
    static const char* const NAME_SERVER;
    static constexpr int SERVER_TYPE_NAME_SERVER = 0;

    // Without a transport, the process default (Transport::getDefault) is used.
    Client(Listener& listener, std::string appId, std::string appVersion, int connectionProtocol = PROTOCOL_UDP,
           bool autoLobbyStats = false, int regionSelectionMode = 0, std::shared_ptr<Transport> transport = nullptr);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Refused (false) while connected or connecting. A successful connect enters the lobby.
    bool connect(const AuthenticationValues& authenticationValues = {}, const std::string& username = "",
                 const std::string& serverAddress = NAME_SERVER, int serverType = SERVER_TYPE_NAME_SERVER);
    // Ends the connection; a player in a room stays there as inactive. disconnectReturn follows.
    void disconnect();
    // Delivers what arrived before the call; with dispatch false it delivers nothing.
    void service(bool dispatchIncomingCommands = true);

    // Room operations are refused (false, no callback) unless the client is in the lobby.
    bool opCreateRoom(const std::string& gameId, const RoomOptions& options = {},
                      const std::vector<std::string>& expectedUsers = {});
    bool opJoinRandomRoom(const Hashtable& expectedProperties = {}, int maxPlayers = 0, int matchmakingMode = 0,
                          const std::string& lobbyName = "", int lobbyType = 0, const std::string& sqlLobbyFilter = "",
                          const std::vector<std::string>& expectedUsers = {});
    // With rejoin, only a return as the inactive player of the same name is accepted.
    bool opJoinRoom(const std::string& gameId, bool rejoin = false, int cacheSliceIndex = 0,
                    const std::vector<std::string>& expectedUsers = {});
    // Refused (false, no callback) outside a room.
    bool opLeaveRoom(bool willComeBack = false, bool sendAuthCookie = false);
    // Refused (false, the event is lost) outside a room or with an unknown caching option.
    bool opRaiseEvent(bool reliable, const Payload& content, int eventCode, const RaiseEventOptions& options = {});

    LocalPlayer& getLocalPlayer() { return localPlayer_; }
    const LocalPlayer& getLocalPlayer() const { return localPlayer_; }
    Room& getCurrentlyJoinedRoom() { return room_; }
    const Room& getCurrentlyJoinedRoom() const { return room_; }
    ClientState getState() const { return state_; }
    bool getIsInLobby() const { return state_ == ClientState::JoinedLobby; }
    bool getIsInGameRoom() const { return state_ == ClientState::Joined; }

    void setDebugOutputLevel(int level) { debugLevel_ = level; }
    int getDebugOutputLevel() const { return debugLevel_; }

    const std::string& getAppId() const { return appId_; }
    const std::string& getAppVersion() const { return appVersion_; }
    PeerId getPeerId() const { return peer_; }
    const std::shared_ptr<Transport>& getTransport() const { return transport_; }

private:
    friend class LocalPlayer;
    friend class Room;

    struct DebugLine {
        int level;
        std::string text;
    };
    using Incoming = std::variant<protocol::Message, DebugLine>;

    void sendRequest(protocol::Request request);
    void pull();
    // Queues a debug line for the next service(), after what has already arrived.
    void debug(int level, const std::string& text);
    void refuse(const char* operation, const char* reason);
    bool canOperateRooms(const char* operation);
    void deliver(const protocol::Message& message);
    void leftConnection();

    Listener& listener_;
    std::string appId_;
    std::string appVersion_;
    int connectionProtocol_;
    std::shared_ptr<Transport> transport_;
    PeerId peer_;
    ClientState state_ = ClientState::PeerCreated;
    LocalPlayer localPlayer_;
    Room room_;
    int debugLevel_ = 0;
    std::deque<Incoming> incoming_;
};

}  // namespace realtime
