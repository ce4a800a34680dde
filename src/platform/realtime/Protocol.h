#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/realtime/Hashtable.h"
#include "platform/realtime/Payload.h"
#include "platform/realtime/RaiseEventOptions.h"
#include "platform/realtime/RoomOptions.h"

// The vocabulary between a client and the service: what a client asks (requests) and what the
// service tells one client (messages). Both are plain values, so a transport can carry them
// over any link; each client receives its messages in the order the service produced them.
namespace realtime::protocol {

// --- Requests ------------------------------------------------------------------------------

struct Connect {
    std::string appId;
    std::string appVersion;
    std::string userId;
};
struct Disconnect {};
struct CreateRoom {
    std::string roomName;
    RoomOptions options;
    std::string playerName;
};
struct JoinRandomRoom {
    Hashtable expectedProperties;
    int maxPlayers = 0;
    int matchmakingMode = 0;
    std::string lobbyName;
    int lobbyType = 0;
    std::string sqlFilter;
    std::string playerName;
};
struct JoinRoom {
    std::string roomName;
    bool rejoin = false;
    int cacheSliceIndex = 0;
    std::string playerName;
};
struct LeaveRoom {
    bool willComeBack = false;
};
struct RaiseEvent {
    bool reliable = true;
    int code = 0;
    Payload content;
    RaiseEventOptions options;
};
struct SetRoomProperties {
    Hashtable properties;
};
struct SetRoomFlags {
    bool isOpen = true;
    bool isVisible = true;
};
struct SetPlayerName {
    std::string name;
};

using Request = std::variant<Connect, Disconnect, CreateRoom, JoinRandomRoom, JoinRoom, LeaveRoom, RaiseEvent,
                             SetRoomProperties, SetRoomFlags, SetPlayerName>;

// --- Messages ------------------------------------------------------------------------------

struct PlayerInfo {
    int number = 0;
    std::string name;
    bool inactive = false;
};

struct RoomSnapshot {
    std::string name;
    Hashtable properties;
    std::vector<std::string> propsListedInLobby;
    bool isOpen = true;
    bool isVisible = true;
    int maxPlayers = 0;
    std::vector<PlayerInfo> players;  // ordered by number
};

struct ConnectResult {
    int code = 0;
    std::string message;
    std::string region;
    std::string cluster;
};
struct Disconnected {};
struct ConnectionError {
    int code = 0;
};
enum class RoomOperation { Create, Join, JoinRandom };
struct RoomResult {
    RoomOperation operation = RoomOperation::Create;
    int code = 0;
    std::string message;
    int localNumber = -1;
    RoomSnapshot room;  // filled on success
};
struct PlayerJoined {
    int number = 0;
    std::vector<int> numbers;  // every member of the room after the join
    PlayerInfo player;
};
struct PlayerLeft {
    int number = 0;
    bool inactive = false;
};
struct Event {
    int sender = 0;
    int code = 0;
    Payload content;
};
struct LeaveResult {
    int code = 0;
    std::string message;
};
struct RoomPropertiesChanged {
    Hashtable changes;
};
struct RoomFlagsChanged {
    bool isOpen = true;
    bool isVisible = true;
};
struct PlayerRenamed {
    int number = 0;
    std::string name;
};

using Message = std::variant<ConnectResult, Disconnected, ConnectionError, RoomResult, PlayerJoined, PlayerLeft, Event,
                             LeaveResult, RoomPropertiesChanged, RoomFlagsChanged, PlayerRenamed>;

}  // namespace realtime::protocol
