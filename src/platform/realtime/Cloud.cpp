/*
 * Plays the real-time service in memory: it keeps connections, rooms and their members, and
 * answers the requests of clients. send applies a request at once, but the answers wait in each
 * peer's inbox until receive takes them. Members are numbered actors that can turn inactive and
 * come back; join and leave keep the room's list and the connection's room and actor in step. Time
 * is the counter now_, moved by advance, and expire compares it with the rooms' limits. The other
 * calls let a caller break connections, force results or fill a room directly.
 */
#include "platform/realtime/Cloud.h"

#include <algorithm>

#include "platform/realtime/ErrorCode.h"

namespace realtime {

namespace {
const char* const REGION = "eu";
const char* const CLUSTER = "default";
}  // namespace

// The pointer leads into the actors vector, so it holds only until a member is added or erased.
const Cloud::Actor* Cloud::RoomState::actor(int number) const {
    for (const auto& member : actors) {
        if (member.number == number) return &member;
    }
    return nullptr;
}

int Cloud::RoomState::activeCount() const {
    return static_cast<int>(std::count_if(actors.begin(), actors.end(), [](const Actor& a) { return a.active; }));
}

Cloud::Cloud() = default;
Cloud::~Cloud() = default;

PeerId Cloud::attach() {
    // Numbers only go up, so a detached peer's number is not handed to a later client.
    PeerId peer = nextPeer_++;
    connections_[peer];
    return peer;
}

void Cloud::detach(PeerId peer) {
    auto found = connections_.find(peer);
    if (found == connections_.end()) return;
    // The room must hear of the loss while the connection still exists, since leave looks it up by
    // peer.
    if (found->second.connected) loseConnection(peer, found->second);
    connections_.erase(found);
}

std::vector<protocol::Message> Cloud::receive(PeerId peer) {
    std::vector<protocol::Message> messages;
    auto found = connections_.find(peer);
    if (found == connections_.end()) return messages;
    auto& inbox = found->second.inbox;
    // The inbox is handed over whole and emptied, so each message is received once.
    messages.assign(std::make_move_iterator(inbox.begin()), std::make_move_iterator(inbox.end()));
    inbox.clear();
    return messages;
}

std::size_t Cloud::pendingFor(PeerId peer) const {
    auto found = connections_.find(peer);
    return found == connections_.end() ? 0 : found->second.inbox.size();
}

void Cloud::push(PeerId peer, protocol::Message message) {
    auto found = connections_.find(peer);
    // A message for a detached peer is dropped.
    if (found != connections_.end()) found->second.inbox.push_back(std::move(message));
}

void Cloud::pushToActive(RoomState& room, const protocol::Message& message, int except) {
    for (const auto& actor : room.actors) {
        // Each receiver gets its own copy. Inactive members are skipped, so what happens while
        // they are away is not queued for them.
        if (actor.active && actor.number != except) push(actor.peer, message);
    }
}

void Cloud::send(PeerId peer, protocol::Request request) {
    auto found = connections_.find(peer);
    if (found == connections_.end()) return;
    // Logged before it is handled, so requests that handle ignores or refuses are recorded too.
    if (recording_) log_.push_back(LoggedRequest{now_, peer, request});
    handle(peer, found->second, request);
}

void Cloud::recordRequests(bool on) {
    recording_ = on;
    // Turning the recording off also throws away what was recorded, so the log must be read first.
    if (!on) log_.clear();
}

std::optional<Cloud::Forced> Cloud::takeForced(Operation operation, PeerId peer) {
    for (auto it = forced_.begin(); it != forced_.end(); ++it) {
        // The oldest fitting entry wins and is used up, so two results forced for the same
        // operation come out in the order they were added. Entries for another operation or peer
        // stay in place.
        if (it->operation == operation && (it->peer == ANY_PEER || it->peer == peer)) {
            Forced forced = *it;
            forced_.erase(it);
            return forced;
        }
    }
    return std::nullopt;
}

Cloud::RoomState* Cloud::room(const std::string& app, const std::string& name) {
    for (auto& room : rooms_) {
        // Names count only within one app, so clients with different ids or versions can each have
        // a room of the same name without meeting.
        if (room->app == app && room->name == name) return room.get();
    }
    return nullptr;
}

Cloud::RoomState* Cloud::roomOfConnection(const Connection& connection) {
    // An empty room name marks a connection that is in no room.
    if (connection.room.empty()) return nullptr;
    return room(connection.app, connection.room);
}

protocol::RoomSnapshot Cloud::snapshot(const RoomState& room) const {
    protocol::RoomSnapshot snap;
    snap.name = room.name;
    snap.properties = room.properties;
    snap.propsListedInLobby = room.propsListedInLobby;
    snap.isOpen = room.isOpen;
    snap.isVisible = room.isVisible;
    snap.maxPlayers = room.maxPlayers;
    for (const auto& actor : room.actors) {
        // The snapshot carries an inactive flag, the opposite of the actor's active one.
        snap.players.push_back(protocol::PlayerInfo{actor.number, actor.name, !actor.active});
    }
    return snap;
}

void Cloud::handle(PeerId peer, Connection& connection, const protocol::Request& request) {
    // Before a connect, other requests vanish without an answer.
    if (!connection.connected && !std::holds_alternative<protocol::Connect>(request)) return;
    std::visit([&](const auto& kind) { apply(peer, connection, kind); }, request);
}

bool Cloud::refuseWhileInRoom(PeerId peer, const Connection& connection, protocol::RoomOperation operation) {
    // Checked before forced results are taken, so a request refused here does not use one up.
    if (connection.room.empty()) return false;
    push(peer, protocol::RoomResult{operation, ErrorCode::OPERATION_FAILED, "already in a room", -1, {}});
    return true;
}

void Cloud::roomFailure(PeerId peer, protocol::RoomOperation operation, int code, const std::string& message) {
    push(peer, protocol::RoomResult{operation, code, message, -1, {}});
}

void Cloud::apply(PeerId peer, Connection& connection, const protocol::Connect& r) {
    using protocol::ConnectResult;
    if (connection.connected) return;
    // A forced result comes before the reachability test and leaves the connection unconnected,
    // even when its code is OK.
    if (auto forced = takeForced(Operation::Connect, peer)) {
        push(peer, ConnectResult{forced->code, forced->message, "", ""});
        return;
    }
    if (!connection.reachable) {
        push(peer, protocol::ConnectionError{ErrorCode::SERVER_UNREACHABLE});
        return;
    }
    connection.connected = true;
    // Id and version together form the key that separates rooms, so two versions of one app do not
    // see each other's rooms.
    connection.app = r.appId + "/" + r.appVersion;
    push(peer, ConnectResult{ErrorCode::OK, "", REGION, CLUSTER});
}

void Cloud::apply(PeerId peer, Connection& connection, const protocol::Disconnect&) {
    // Not for good: the member stays as inactive if the room's playerTtl allows it, and can rejoin
    // after connecting again.
    if (RoomState* room = roomOfConnection(connection)) leave(*room, connection.actor, false);
    connection.connected = false;
    push(peer, protocol::Disconnected{});
}

void Cloud::apply(PeerId peer, Connection& connection, const protocol::CreateRoom& r) {
    using protocol::RoomOperation;
    if (refuseWhileInRoom(peer, connection, RoomOperation::Create)) return;
    if (auto forced = takeForced(Operation::CreateRoom, peer)) {
        roomFailure(peer, RoomOperation::Create, forced->code, forced->message);
        return;
    }
    std::string name = r.roomName;
    if (name.empty()) name = "room-" + std::to_string(++generatedNames_);
    // Only rooms of the same app count. One that is empty but not yet expired still holds its
    // name.
    if (room(connection.app, name)) {
        roomFailure(peer, RoomOperation::Create, ErrorCode::GAME_ID_ALREADY_EXISTS, "game id already exists");
        return;
    }
    auto created = std::make_unique<RoomState>();
    created->app = connection.app;
    created->name = name;
    created->lobbyName = r.options.lobbyName;
    created->lobbyType = r.options.lobbyType;
    created->properties = r.options.customRoomProperties;
    created->propsListedInLobby = r.options.propsListedInLobby;
    created->isOpen = r.options.isOpen;
    created->isVisible = r.options.isVisible;
    created->maxPlayers = r.options.maxPlayers;
    created->playerTtl = r.options.playerTtl;
    // The requested time is capped, so a room cannot outlive its last active member by more than
    // MAX_EMPTY_ROOM_TTL.
    created->emptyRoomTtl = std::min(r.options.emptyRoomTtl, MAX_EMPTY_ROOM_TTL);
    rooms_.push_back(std::move(created));
    // The pointer has been moved into rooms_, so the room is reached through the list from here
    // on. -1 asks join for a new actor.
    join(*rooms_.back(), peer, connection, r.playerName, RoomOperation::Create, -1);
}

bool Cloud::matches(const RoomState& room, const Connection& connection, const protocol::JoinRandomRoom& r) {
    // A room whose members are all inactive is passed over, though joining it by name is still
    // possible.
    if (room.app != connection.app || room.lobbyName != r.lobbyName || room.lobbyType != r.lobbyType || !room.isOpen ||
        !room.isVisible || room.activeCount() == 0) {
        return false;
    }
    // Inactive members keep their seats: with maxPlayers 4, three active and one inactive member
    // make the room full. A limit of 0 means none.
    if (room.maxPlayers > 0 && static_cast<int>(room.actors.size()) >= room.maxPlayers) return false;
    // A requested size must equal the room's limit exactly: asking for 2 does not match a room for
    // 4. 0 accepts any size.
    if (r.maxPlayers > 0 && room.maxPlayers != r.maxPlayers) return false;
    for (const auto& entry : r.expectedProperties.entries()) {
        const auto* key = std::get_if<std::string>(&entry.first);
        // Only properties the room lists in the lobby can be searched for. Asking for another one
        // rules the room out, even if the room has it with the same value.
        if (!key || std::find(room.propsListedInLobby.begin(), room.propsListedInLobby.end(), *key) ==
                        room.propsListedInLobby.end()) {
            return false;
        }
    }
    return room.properties.containsAll(r.expectedProperties);
}

void Cloud::apply(PeerId peer, Connection& connection, const protocol::JoinRandomRoom& r) {
    using protocol::RoomOperation;
    if (refuseWhileInRoom(peer, connection, RoomOperation::JoinRandom)) return;
    if (auto forced = takeForced(Operation::JoinRandomRoom, peer)) {
        roomFailure(peer, RoomOperation::JoinRandom, forced->code, forced->message);
        return;
    }
    // Every mode takes the first fitting room in creation order.
    for (auto& candidate : rooms_) {
        if (!matches(*candidate, connection, r)) continue;
        join(*candidate, peer, connection, r.playerName, RoomOperation::JoinRandom, -1);
        return;
    }
    roomFailure(peer, RoomOperation::JoinRandom, ErrorCode::NO_MATCH_FOUND, "No match found");
}

void Cloud::apply(PeerId peer, Connection& connection, const protocol::JoinRoom& r) {
    using protocol::RoomOperation;
    if (refuseWhileInRoom(peer, connection, RoomOperation::Join)) return;
    if (auto forced = takeForced(Operation::JoinRoom, peer)) {
        roomFailure(peer, RoomOperation::Join, forced->code, forced->message);
        return;
    }
    RoomState* target = room(connection.app, r.roomName);
    // The checks below run in a fixed order, and the first that fails gives the code: a room both
    // closed and full answers GAME_CLOSED.
    if (!target) {
        roomFailure(peer, RoomOperation::Join, ErrorCode::GAME_DOES_NOT_EXIST, "game does not exist");
        return;
    }
    // A player who dropped out comes back under its own number, even into a room that was
    // closed or filled meanwhile.
    for (const auto& actor : target->actors) {
        if (!actor.active && actor.name == r.playerName) {
            // Returning right after join matters, because the loop is walking the list that join
            // works on.
            join(*target, peer, connection, r.playerName, RoomOperation::Join, actor.number);
            return;
        }
    }
    // The player's old actor is still active: its old connection has not been seen to break
    // yet, so its number cannot be handed over. The answer is the rejoin's "unknown actor";
    // asked again once that actor is inactive, the join gives the number back.
    bool oldActorActive = std::any_of(target->actors.begin(), target->actors.end(),
                                      [&](const Actor& actor) { return actor.active && actor.name == r.playerName; });
    if (r.rejoin || oldActorActive) {
        roomFailure(peer, RoomOperation::Join, ErrorCode::OPERATION_FAILED, "unknown actor " + r.playerName);
        return;
    }
    if (!target->isOpen) {
        roomFailure(peer, RoomOperation::Join, ErrorCode::GAME_CLOSED, "game closed");
        return;
    }
    // As in matches, inactive members count towards the limit.
    if (target->maxPlayers > 0 && static_cast<int>(target->actors.size()) >= target->maxPlayers) {
        roomFailure(peer, RoomOperation::Join, ErrorCode::GAME_FULL, "game full");
        return;
    }
    join(*target, peer, connection, r.playerName, RoomOperation::Join, -1);
}

void Cloud::apply(PeerId peer, Connection& connection, const protocol::LeaveRoom& r) {
    using protocol::LeaveResult;
    // Looked up before a forced result is taken, so a leave outside a room does not use one up.
    RoomState* current = roomOfConnection(connection);
    if (!current) {
        push(peer, LeaveResult{ErrorCode::OPERATION_FAILED, "not in a room"});
        return;
    }
    if (auto forced = takeForced(Operation::LeaveRoom, peer)) {
        // The member is not touched, so a forced failure leaves the player in the room.
        push(peer, LeaveResult{forced->code, forced->message});
        return;
    }
    // With willComeBack the member turns inactive instead of being erased, unless playerTtl is 0.
    // The room may be deleted inside leave, so current must not be used afterwards.
    leave(*current, connection.actor, !r.willComeBack);
    push(peer, LeaveResult{ErrorCode::OK, ""});
}

void Cloud::apply(PeerId /*peer*/, Connection& connection, const protocol::RaiseEvent& r) {
    RoomState* current = roomOfConnection(connection);
    // Events and the room and name changes below get no answer, not even when they are ignored.
    if (!current) return;
    if (r.options.eventCaching == EventCaching::RemoveFromRoomCache) {
        // A removal only edits the cache; no member receives it as an event.
        removeFromCache(*current, r);
        return;
    }
    int sender = connection.actor;
    // When the cache is full, the event still reaches the members present, but those who join
    // later will not get it.
    if (r.options.eventCaching == EventCaching::AddToRoomCache && current->cache.size() < MAX_CACHED_EVENTS) {
        current->cache.push_back(CachedEvent{sender, r.code, r.content});
    }
    deliver(*current, sender, r);
}

void Cloud::removeFromCache(RoomState& room, const protocol::RaiseEvent& removal) {
    // The target players of a removal name the senders whose cached events go.
    const auto& senders = removal.options.targetPlayers;
    auto& cache = room.cache;
    cache.erase(std::remove_if(cache.begin(), cache.end(),
                               [&](const CachedEvent& cached) {
                                   // A cached event goes only if the code, the sender and the
                                   // content all fit. With no senders named, events of any sender
                                   // fit.
                                   if (cached.code != removal.code) return false;
                                   if (!senders.empty() &&
                                       std::find(senders.begin(), senders.end(), cached.sender) == senders.end()) {
                                       return false;
                                   }
                                   return cached.content.table().containsAll(removal.content.table());
                               }),
                cache.end());
}

void Cloud::deliver(RoomState& room, int sender, const protocol::RaiseEvent& r) {
    protocol::Event event{sender, r.code, r.content};
    int master = -1;
    for (const auto& actor : room.actors) {
        if (actor.active) {
            // New members are added at the end and returning ones keep their place, so the first
            // active actor has the lowest active number. With 1 inactive and 2 and 3 active, the
            // master is 2; when 1 returns, it is master again.
            master = actor.number;
            break;
        }
    }
    const auto& targets = r.options.targetPlayers;
    for (const auto& actor : room.actors) {
        if (!actor.active) continue;
        bool receives;
        // Named targets override the receiver group, and a sender who names itself gets its own
        // event.
        if (!targets.empty()) {
            receives = std::find(targets.begin(), targets.end(), actor.number) != targets.end();
        } else if (r.options.receiverGroup == ReceiverGroup::All) {
            receives = true;
        } else if (r.options.receiverGroup == ReceiverGroup::MasterClient) {
            receives = actor.number == master;
        } else {
            // What remains is the default: everyone active but the sender.
            receives = actor.number != sender;
        }
        if (receives) push(actor.peer, event);
    }
}

void Cloud::apply(PeerId /*peer*/, Connection& connection, const protocol::SetRoomProperties& r) {
    RoomState* current = roomOfConnection(connection);
    if (!current) return;
    current->properties.merge(r.properties);
    // The sender is left out and gets no confirmation, so its own copy has to be changed on its
    // side.
    pushToActive(*current, protocol::RoomPropertiesChanged{r.properties}, connection.actor);
}

void Cloud::apply(PeerId /*peer*/, Connection& connection, const protocol::SetRoomFlags& r) {
    RoomState* current = roomOfConnection(connection);
    if (!current) return;
    current->isOpen = r.isOpen;
    current->isVisible = r.isVisible;
    pushToActive(*current, protocol::RoomFlagsChanged{r.isOpen, r.isVisible}, connection.actor);
}

void Cloud::apply(PeerId /*peer*/, Connection& connection, const protocol::SetPlayerName& r) {
    RoomState* current = roomOfConnection(connection);
    if (!current) return;
    for (auto& actor : current->actors) {
        // JoinRoom recognizes a returning player by this name, so after a rename the player must
        // come back under the new one.
        if (actor.number == connection.actor) actor.name = r.name;
    }
    pushToActive(*current, protocol::PlayerRenamed{connection.actor, r.name}, connection.actor);
}

// Seats a player without checking whether the room is open or full; that is left to the caller. A
// positive reactivate revives that inactive actor, while -1 adds a new one.
void Cloud::join(RoomState& room, PeerId peer, Connection& connection, const std::string& playerName,
                 protocol::RoomOperation operation, int reactivate) {
    int number;
    if (reactivate > 0) {
        number = reactivate;
        for (auto& actor : room.actors) {
            if (actor.number == number) {
                actor.active = true;
                // The player may return over another connection, so messages must go to the new
                // peer from now on.
                actor.peer = peer;
            }
        }
    } else {
        // The counter only goes up, so the number of someone who left for good is not given to a
        // newcomer.
        number = room.nextActorNumber++;
        room.actors.push_back(Actor{number, playerName, peer, true, 0});
    }
    // Ends the countdown that would otherwise delete the room in expire.
    room.emptySince.reset();
    connection.room = room.name;
    connection.actor = number;

    // The result must come first in the inbox: the client loads the room from it, and the joins
    // and cached events that follow refer to that room.
    push(peer, protocol::RoomResult{operation, ErrorCode::OK, "", number, snapshot(room)});
    std::vector<int> numbers;
    for (const auto& actor : room.actors) numbers.push_back(actor.number);
    const Actor* joined = room.actor(number);
    // Sent after the actor was activated and with nobody left out, so the joining player gets it
    // as well.
    pushToActive(room, protocol::PlayerJoined{number, numbers, protocol::PlayerInfo{number, joined->name, false}});
    for (const auto& cached : room.cache) {
        // A returning player's own cached events are held back; a new number has none in the
        // cache.
        if (cached.sender != number) {
            push(peer, protocol::Event{cached.sender, cached.code, cached.content});
        }
    }
}

// Takes a member out of the room or marks it inactive. It ends with expire, which may delete the
// room, so a caller must not use the room reference afterwards.
void Cloud::leave(RoomState& room, int number, bool forGood) {
    auto member =
        std::find_if(room.actors.begin(), room.actors.end(), [number](const Actor& a) { return a.number == number; });
    if (member == room.actors.end()) return;
    auto connection = connections_.find(member->peer);
    // Cleared only if the connection still stands for this very member, so one that has since gone
    // elsewhere keeps its new place.
    if (connection != connections_.end() && connection->second.room == room.name &&
        connection->second.actor == number) {
        connection->second.room.clear();
        connection->second.actor = -1;
    }
    bool wasActive = member->active;
    // A playerTtl of 0 leaves no time to come back, so such a member is removed even when it did
    // not leave for good.
    if (forGood || room.playerTtl == 0) {
        room.actors.erase(member);
        // The cached events go with their sender, so later players do not receive events from
        // someone no longer in the room.
        room.cache.erase(std::remove_if(room.cache.begin(), room.cache.end(),
                                        [number](const CachedEvent& c) { return c.sender == number; }),
                         room.cache.end());
        pushToActive(room, protocol::PlayerLeft{number, false});
    } else {
        member->active = false;
        member->inactiveSince = now_;
        // Leaving again while already inactive restarts the waiting time but is not announced a
        // second time.
        if (wasActive) pushToActive(room, protocol::PlayerLeft{number, true});
    }
    // Keeps the first moment without active members, so a later departure does not prolong the
    // room's life. With an emptyRoomTtl of 0 the expire below deletes the room at once.
    if (room.activeCount() == 0 && !room.emptySince) room.emptySince = now_;
    expire();
}

void Cloud::loseConnection(PeerId peer, Connection& connection) {
    (void)peer;
    // A broken connection is treated like a disconnect: the player may come back within playerTtl.
    if (RoomState* current = roomOfConnection(connection)) leave(*current, connection.actor, false);
    connection.connected = false;
    connection.room.clear();
    connection.actor = -1;
}

void Cloud::dropConnection(PeerId peer, int code) {
    auto found = connections_.find(peer);
    if (found == connections_.end() || !found->second.connected) return;
    // What the client had not yet fetched is lost with the connection. The error is pushed last,
    // so it is what the client finds next.
    found->second.inbox.clear();
    loseConnection(peer, found->second);
    push(peer, protocol::ConnectionError{code});
}

void Cloud::setReachable(PeerId peer, bool reachable) {
    auto found = connections_.find(peer);
    if (found == connections_.end()) return;
    found->second.reachable = reachable;
    // Going unreachable cuts a live connection now; becoming reachable only lets the next Connect
    // succeed.
    if (!reachable) dropConnection(peer);
}

void Cloud::forceNextResult(Operation operation, int code, std::string message, PeerId peer) {
    // Forced results queue up and wait without a time limit until a matching request takes them.
    forced_.push_back(Forced{operation, code, std::move(message), peer});
}

void Cloud::makeLeave(PeerId peer) {
    auto found = connections_.find(peer);
    if (found == connections_.end()) return;
    if (RoomState* current = roomOfConnection(found->second)) {
        // For good, so the player cannot return as the old actor. The LeaveResult reaches the
        // client just as if it had asked to leave.
        leave(*current, found->second.actor, true);
        push(peer, protocol::LeaveResult{ErrorCode::OK, ""});
    }
}

bool Cloud::seat(const std::string& roomName, const RoomOptions& options, const std::vector<PeerId>& peers,
                 const std::vector<std::string>& playerNames) {
    if (peers.empty() || peers.size() != playerNames.size()) return false;
    std::string app;
    // The peers are tested before anything changes, so an unfit one leaves the others unseated.
    for (PeerId peer : peers) {
        auto found = connections_.find(peer);
        if (found == connections_.end() || !found->second.connected || !found->second.room.empty()) {
            return false;
        }
        // Empty means no peer has been looked at yet: the app of a connected peer contains at
        // least the slash.
        if (app.empty()) app = found->second.app;
        if (found->second.app != app) return false;
    }
    if (room(app, roomName)) return false;
    protocol::Request create = protocol::CreateRoom{roomName, options, playerNames[0]};
    // Goes through the normal request path, so the first player becomes the room's first actor and
    // gets a Create result.
    handle(peers[0], connections_[peers[0]], create);
    for (std::size_t i = 1; i < peers.size(); ++i) {
        RoomState* seated = room(app, roomName);
        if (!seated) return false;
        // Goes straight to join, past the open, full and name checks of a JoinRoom request, in the
        // order of the peers.
        join(*seated, peers[i], connections_[peers[i]], playerNames[i], protocol::RoomOperation::Join, -1);
    }
    return true;
}

void Cloud::injectEvent(PeerId peer, int senderNumber, int code, Payload content) {
    // Goes to this one inbox, past room and cache, so the sender's number need not belong to a
    // member.
    push(peer, protocol::Event{senderNumber, code, std::move(content)});
}

void Cloud::advance(std::int64_t milliseconds) {
    // Time never runs backwards: zero or a negative step leaves the clock alone, though expire
    // still runs.
    if (milliseconds > 0) now_ += milliseconds;
    expire();
}

void Cloud::expire() {
    for (auto& room : rooms_) {
        std::vector<int> expired;
        for (const auto& actor : room->actors) {
            // With a playerTtl of 5000, a member inactive since 1000 goes once the clock reaches
            // 6000. A negative playerTtl keeps inactive members as long as the room exists.
            if (!actor.active && room->playerTtl >= 0 && now_ - actor.inactiveSince >= room->playerTtl) {
                expired.push_back(actor.number);
            }
        }
        // The numbers were gathered first because erasing inside the loop over actors would
        // invalidate it.
        for (int number : expired) {
            room->actors.erase(std::remove_if(room->actors.begin(), room->actors.end(),
                                              [number](const Actor& a) { return a.number == number; }),
                               room->actors.end());
            room->cache.erase(std::remove_if(room->cache.begin(), room->cache.end(),
                                             [number](const CachedEvent& c) { return c.sender == number; }),
                              room->cache.end());
            // The others heard of this player before as inactive; this second message says it is
            // gone for good.
            pushToActive(*room, protocol::PlayerLeft{number, false});
        }
    }
    // A room without active members lives for its empty-room time, then goes with the
    // inactive members it still holds.
    rooms_.erase(std::remove_if(rooms_.begin(), rooms_.end(),
                                [this](const std::unique_ptr<RoomState>& room) {
                                    // An emptyRoomTtl of 3000 deletes a room empty since 2000 at
                                    // 5000, even if a member's playerTtl would have run longer.
                                    return room->activeCount() == 0 && room->emptySince &&
                                           now_ - *room->emptySince >= room->emptyRoomTtl;
                                }),
                 rooms_.end());
}

const Cloud::RoomState* Cloud::findRoom(const std::string& name) const {
    for (const auto& room : rooms_) {
        // The app is not compared, so among rooms of the same name in several apps the oldest is
        // returned. The pointer holds until the room expires.
        if (room->name == name) return room.get();
    }
    return nullptr;
}

std::vector<std::string> Cloud::roomNames() const {
    std::vector<std::string> names;
    for (const auto& room : rooms_) names.push_back(room->name);
    return names;
}

bool Cloud::isConnected(PeerId peer) const {
    auto found = connections_.find(peer);
    return found != connections_.end() && found->second.connected;
}

std::string Cloud::roomOf(PeerId peer) const {
    auto found = connections_.find(peer);
    // An unknown peer and one outside a room both give an empty name, just as actorNumberOf gives
    // -1 for an unknown peer.
    return found == connections_.end() ? std::string() : found->second.room;
}

int Cloud::actorNumberOf(PeerId peer) const {
    auto found = connections_.find(peer);
    return found == connections_.end() ? -1 : found->second.actor;
}

}  // namespace realtime
