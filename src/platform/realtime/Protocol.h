/*
 * Defines the plain values that cross a Transport: send() takes a Request and receive() gives back
 * Messages, each a std::variant with one struct per kind. The defaulted comparisons let whole
 * values be compared field by field. Wire.cpp writes and reads these structs by hand, so a field
 * added here crosses a socket only once the encoder and the decoder both handle it, in the same
 * place.
 */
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
    bool operator==(const Connect&) const = default;
};
struct Disconnect {
    bool operator==(const Disconnect&) const = default;
};
struct CreateRoom {
    std::string roomName;
    RoomOptions options;
    std::string playerName;
    bool operator==(const CreateRoom&) const = default;
};
struct JoinRandomRoom {
    Hashtable expectedProperties;
    int maxPlayers = 0;
    int matchmakingMode = 0;
    std::string lobbyName;
    int lobbyType = 0;
    std::string sqlFilter;
    std::string playerName;
    bool operator==(const JoinRandomRoom&) const = default;
};
struct JoinRoom {
    std::string roomName;
    bool rejoin = false;
    int cacheSliceIndex = 0;
    std::string playerName;
    bool operator==(const JoinRoom&) const = default;
};
struct LeaveRoom {
    bool willComeBack = false;
    bool operator==(const LeaveRoom&) const = default;
};
struct RaiseEvent {
    bool reliable = true;
    int code = 0;
    Payload content;
    RaiseEventOptions options;
    bool operator==(const RaiseEvent&) const = default;
};
struct SetRoomProperties {
    // Holds the entries to set, not the whole table: Room::addCustomProperties() sends just what
    // it was given, after merging it into its own copy.
    Hashtable properties;
    bool operator==(const SetRoomProperties&) const = default;
};
struct SetRoomFlags {
    // Both flags travel together. Room changes one and fills in the other from its own copy.
    bool isOpen = true;
    bool isVisible = true;
    bool operator==(const SetRoomFlags&) const = default;
};
struct SetPlayerName {
    std::string name;
    bool operator==(const SetPlayerName&) const = default;
};

using Request = std::variant<Connect, Disconnect, CreateRoom, JoinRandomRoom, JoinRoom, LeaveRoom, RaiseEvent,
                             SetRoomProperties, SetRoomFlags, SetPlayerName>;

// --- Messages ------------------------------------------------------------------------------

struct PlayerInfo {
    // The key of a member within its room: Room::putPlayer() replaces the entry that has the same
    // number.
    int number = 0;
    std::string name;
    bool inactive = false;
    bool operator==(const PlayerInfo&) const = default;
};

// Room::load() takes this as the complete state and drops whatever it held before.
struct RoomSnapshot {
    std::string name;
    Hashtable properties;
    std::vector<std::string> propsListedInLobby;
    bool isOpen = true;
    bool isVisible = true;
    int maxPlayers = 0;
    std::vector<PlayerInfo> players;  // ordered by number
    bool operator==(const RoomSnapshot&) const = default;
};

struct ConnectResult {
    // SocketTransport::drain() treats a code other than ErrorCode::OK as the end of the session.
    int code = 0;
    std::string message;
    std::string region;
    std::string cluster;
    bool operator==(const ConnectResult&) const = default;
};
struct Disconnected {
    bool operator==(const Disconnected&) const = default;
};
// A transport can make this message itself: SocketTransport adds it when the service cannot be
// reached or the link breaks during a session.
struct ConnectionError {
    int code = 0;
    bool operator==(const ConnectionError&) const = default;
};
// The position goes over the wire as one byte, 0 to 2, and decodeMessage() refuses a larger one. A
// new enumerator belongs at the end and needs that check raised.
enum class RoomOperation { Create, Join, JoinRandom };
struct RoomResult {
    RoomOperation operation = RoomOperation::Create;
    int code = 0;
    std::string message;
    // The default matches the number a Player has outside a room.
    int localNumber = -1;
    RoomSnapshot room;  // filled on success
    bool operator==(const RoomResult&) const = default;
};
struct PlayerJoined {
    int number = 0;
    std::vector<int> numbers;  // every member of the room after the join
    PlayerInfo player;
    bool operator==(const PlayerJoined&) const = default;
};
struct PlayerLeft {
    int number = 0;
    bool inactive = false;
    bool operator==(const PlayerLeft&) const = default;
};
struct Event {
    int sender = 0;
    int code = 0;
    Payload content;
    bool operator==(const Event&) const = default;
};
struct LeaveResult {
    int code = 0;
    std::string message;
    bool operator==(const LeaveResult&) const = default;
};
struct RoomPropertiesChanged {
    Hashtable changes;
    bool operator==(const RoomPropertiesChanged&) const = default;
};
struct RoomFlagsChanged {
    bool isOpen = true;
    bool isVisible = true;
    bool operator==(const RoomFlagsChanged&) const = default;
};
struct PlayerRenamed {
    int number = 0;
    std::string name;
    bool operator==(const PlayerRenamed&) const = default;
};

using Message = std::variant<ConnectResult, Disconnected, ConnectionError, RoomResult, PlayerJoined, PlayerLeft, Event,
                             LeaveResult, RoomPropertiesChanged, RoomFlagsChanged, PlayerRenamed>;

}  // namespace realtime::protocol
