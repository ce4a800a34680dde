/*
 * Sends a client's operations to a transport and turns the answers into listener callbacks. An
 * operation first checks state_, moves it to a waiting state such as Joining, and sends its
 * request; the answer later settles the state in deliver. Messages and the client's own debug
 * lines share one queue, incoming_, which service() empties, so the listener is called from there
 * alone. In deliver, the state, room and local player are updated before the listener is told, so
 * a callback that asks the client sees the new situation.
 */
#include "platform/realtime/Client.h"

#include <type_traits>

#include "platform/realtime/Base.h"
#include "platform/realtime/ErrorCode.h"
#include "platform/realtime/Overloaded.h"

namespace realtime {

const char* const Client::NAME_SERVER = "ns.realtime.local";

namespace {
// An enum can carry a value outside its named ones through a cast, so the accepted ones are listed
// here.
bool knownCaching(EventCaching caching) {
    return caching == EventCaching::DoNotCache || caching == EventCaching::AddToRoomCache ||
           caching == EventCaching::RemoveFromRoomCache;
}
}  // namespace

// Members are set up in the order the class declares them, so transport_ must stay declared before
// peer_, which attaches through it. localPlayer_ and room_ are built with a reference to this
// client, which therefore must not move in memory.
Client::Client(Listener& listener, std::string appId, std::string appVersion, int connectionProtocol,
               bool autoLobbyStats, int regionSelectionMode, std::shared_ptr<Transport> transport)
    : listener_(listener),
      appId_(std::move(appId)),
      appVersion_(std::move(appVersion)),
      connectionProtocol_(connectionProtocol),
      transport_(transport ? std::move(transport) : Transport::getDefault()),
      peer_(transport_->attach()),
      localPlayer_(*this),
      room_(*this) {
    (void)autoLobbyStats;
    (void)regionSelectionMode;
}

// Messages still queued are dropped without a callback; detaching leaves the peer's number with no
// receiver.
Client::~Client() {
    transport_->detach(peer_);
}

void Client::sendRequest(protocol::Request request) {
    transport_->send(peer_, std::move(request));
}

void Client::pull() {
    for (auto& message : transport_->receive(peer_)) incoming_.emplace_back(std::move(message));
}

void Client::debug(int level, const std::string& text) {
    if (level > debugLevel_) return;
    // Fetching first keeps the order true: without it the line would overtake messages still
    // waiting in the transport. A line above the level returns earlier and fetches nothing.
    pull();
    incoming_.emplace_back(DebugLine{level, text});
}

void Client::refuse(const char* operation, const char* reason) {
    debug(DebugLevel::WARNINGS, std::string(operation) + " refused: " + reason);
}

bool Client::canOperateRooms(const char* operation) {
    // JoinedLobby is the only state that passes. Since an accepted operation sets Joining at once,
    // a second one is refused until the first is answered.
    if (state_ == ClientState::JoinedLobby) return true;
    refuse(operation, state_ == ClientState::Joined ? "already in a room" : "not in the lobby");
    return false;
}

bool Client::connect(const AuthenticationValues& authenticationValues, const std::string& username,
                     const std::string& serverAddress, int serverType) {
    (void)username;
    (void)serverType;
    // A failed connect ends in Disconnected, so the same client may try again.
    if (state_ != ClientState::PeerCreated && state_ != ClientState::Disconnected) {
        refuse("connect", "already connected");
        return false;
    }
    state_ = ClientState::Connecting;
    debug(DebugLevel::INFO,
          "connecting to " + serverAddress + (connectionProtocol_ == PROTOCOL_TCP ? " over TCP" : " over UDP"));
    sendRequest(protocol::Connect{appId_, appVersion_, authenticationValues.userId});
    return true;
}

void Client::disconnect() {
    // With no connection, or with one already ending, there is nothing to send; a repeated call
    // therefore produces no second request.
    if (state_ == ClientState::PeerCreated || state_ == ClientState::Disconnected ||
        state_ == ClientState::Disconnecting) {
        return;
    }
    state_ = ClientState::Disconnecting;
    sendRequest(protocol::Disconnect{});
}

bool Client::opCreateRoom(const std::string& gameId, const RoomOptions& options,
                          const std::vector<std::string>& expectedUsers) {
    (void)expectedUsers;
    if (!canOperateRooms("opCreateRoom")) return false;
    state_ = ClientState::Joining;
    sendRequest(protocol::CreateRoom{gameId, options, localPlayer_.getName()});
    return true;
}

bool Client::opJoinRandomRoom(const Hashtable& expectedProperties, int maxPlayers, int matchmakingMode,
                              const std::string& lobbyName, int lobbyType, const std::string& sqlLobbyFilter,
                              const std::vector<std::string>& expectedUsers) {
    (void)expectedUsers;
    if (!canOperateRooms("opJoinRandomRoom")) return false;
    state_ = ClientState::Joining;
    sendRequest(protocol::JoinRandomRoom{expectedProperties, maxPlayers, matchmakingMode, lobbyName, lobbyType,
                                         sqlLobbyFilter, localPlayer_.getName()});
    return true;
}

bool Client::opJoinRoom(const std::string& gameId, bool rejoin, int cacheSliceIndex,
                        const std::vector<std::string>& expectedUsers) {
    (void)expectedUsers;
    if (!canOperateRooms("opJoinRoom")) return false;
    state_ = ClientState::Joining;
    sendRequest(protocol::JoinRoom{gameId, rejoin, cacheSliceIndex, localPlayer_.getName()});
    return true;
}

bool Client::opLeaveRoom(bool willComeBack, bool sendAuthCookie) {
    (void)sendAuthCookie;
    if (state_ != ClientState::Joined) {
        refuse("opLeaveRoom", "not in a room");
        return false;
    }
    // Leaving also stops opRaiseEvent, so no event goes out between the request to leave and its
    // answer.
    state_ = ClientState::Leaving;
    sendRequest(protocol::LeaveRoom{willComeBack});
    return true;
}

bool Client::opRaiseEvent(bool reliable, const Payload& content, int eventCode, const RaiseEventOptions& options) {
    if (state_ != ClientState::Joined) {
        refuse("opRaiseEvent", "not in a room");
        return false;
    }
    if (!knownCaching(options.eventCaching)) {
        refuse("opRaiseEvent", "unknown event caching");
        return false;
    }
    sendRequest(protocol::RaiseEvent{reliable, eventCode, content, options});
    return true;
}

void Client::service(bool dispatchIncomingCommands) {
    if (!dispatchIncomingCommands) return;
    pull();
    // Only what is here now: whatever the callbacks cause arrives at the next call.
    std::deque<Incoming> batch;
    // Callbacks may start operations whose debug lines are appended to incoming_. Walking a
    // separate batch keeps that from invalidating the loop, and a callback that always triggers
    // another line cannot hold service() forever.
    batch.swap(incoming_);
    for (auto& item : batch) {
        if (auto* line = std::get_if<DebugLine>(&item)) {
            listener_.debugReturn(line->level, line->text);
        } else {
            deliver(std::get<protocol::Message>(item));
        }
    }
}

// Shared by the wanted and the unwanted end of a connection. The number -1 stands for a player who
// is in no room.
void Client::leftConnection() {
    state_ = ClientState::Disconnected;
    room_.reset();
    localPlayer_.number_ = -1;
}

void Client::deliver(const protocol::Message& message) {
    using namespace protocol;
    // Overloaded needs a handler for each kind of message, so a new kind in the variant does not
    // compile until it is handled here.
    std::visit(
        Overloaded{
            [&](const ConnectResult& m) {
                state_ = m.code == ErrorCode::OK ? ClientState::JoinedLobby : ClientState::Disconnected;
                listener_.connectReturn(m.code, m.message, m.region, m.cluster);
            },
            [&](const Disconnected&) {
                leftConnection();
                listener_.disconnectReturn();
            },
            [&](const ConnectionError& m) {
                leftConnection();
                listener_.connectionErrorReturn(m.code);
            },
            [&](const RoomResult& m) {
                if (m.code == ErrorCode::OK) {
                    state_ = ClientState::Joined;
                    room_.load(m.room);
                    // The number is given by the service and holds for this room only; leaving or
                    // losing the connection sets it back to -1.
                    localPlayer_.number_ = m.localNumber;
                } else if (state_ == ClientState::Joining) {
                    // Only a client still waiting returns to the lobby. If disconnect() was called
                    // after the join was sent, the state is Disconnecting, and a late failure must
                    // not overwrite it.
                    state_ = ClientState::JoinedLobby;
                }
                const Hashtable& roomProperties = room_.getCustomProperties();
                const Hashtable playerProperties;
                // A failed operation reports -1 whatever number the message carries, so the
                // listener needs to trust only the code.
                int localNumber = m.code == ErrorCode::OK ? m.localNumber : -1;
                switch (m.operation) {
                    case RoomOperation::Create:
                        listener_.createRoomReturn(localNumber, roomProperties, playerProperties, m.code, m.message);
                        break;
                    case RoomOperation::Join:
                        listener_.joinRoomReturn(localNumber, roomProperties, playerProperties, m.code, m.message);
                        break;
                    case RoomOperation::JoinRandom:
                        listener_.joinRandomRoomReturn(localNumber, roomProperties, playerProperties, m.code,
                                                       m.message);
                        break;
                }
            },
            [&](const PlayerJoined& m) {
                // Cloud also sends this to the player who joined, right after the RoomResult, so
                // the player may already be in the loaded room.
                room_.putPlayer(m.player);
                Player player(m.player.number, m.player.name, m.player.inactive);
                listener_.joinRoomEventAction(m.number, m.numbers, player);
            },
            [&](const PlayerLeft& m) {
                // An inactive player keeps its place in the room and may return under the same
                // number; otherwise the entry is removed.
                if (m.inactive) {
                    room_.markInactive(m.number);
                } else {
                    room_.removePlayer(m.number);
                }
                listener_.leaveRoomEventAction(m.number, m.inactive);
            },
            [&](const Event& m) { listener_.customEventAction(m.sender, m.code, m.content); },
            [&](const LeaveResult& m) {
                // Success is applied in any state, because Cloud::makeLeave can send it to a
                // client that never asked to leave.
                if (m.code == ErrorCode::OK) {
                    room_.reset();
                    localPlayer_.number_ = -1;
                    state_ = ClientState::JoinedLobby;
                } else if (state_ == ClientState::Leaving) {
                    // The service refused, so the player is still in the room and can raise events
                    // again. Any state other than Leaving is kept.
                    state_ = ClientState::Joined;
                }
                listener_.leaveRoomReturn(m.code, m.message);
            },
            [&](const RoomPropertiesChanged& m) {
                // Cloud leaves out the member who made the change, so what arrives here comes from
                // others. The listener gets just the changed entries, while the room holds the
                // merged result.
                room_.properties_.merge(m.changes);
                listener_.onRoomPropertiesChange(m.changes);
            },
            [&](const RoomFlagsChanged& m) {
                // The flags and the renaming below update the room without any callback; a caller
                // sees them by reading the room.
                room_.isOpen_ = m.isOpen;
                room_.isVisible_ = m.isVisible;
            },
            [&](const PlayerRenamed& m) { room_.rename(m.number, m.name); },
        },
        message);
}

}  // namespace realtime
