#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/realtime/Hashtable.h"
#include "platform/realtime/Payload.h"
#include "platform/realtime/Protocol.h"
#include "platform/realtime/RoomOptions.h"
#include "platform/realtime/Transport.h"

namespace realtime {

// The real-time service, simulated in the process: rooms with numbered members, lobby-listed
// properties and matchmaking, inactive members, the room event cache and time-outs, all on a
// virtual clock that only advance() moves. Requests are applied when they are sent; what they
// cause waits in each client's queue until that client's service(). Tests stage the rest with
// the controls below.
//
// Joining a room by name (players are told apart by their names):
// - no such room: 32758 "game does not exist";
// - an inactive member of the joiner's name: the joiner takes that member's number back, even
//   in a room that was closed or filled meanwhile;
// - an active member of the joiner's name (the player's old connection has not been seen to
//   break yet), or a rejoin without an inactive member of that name: -1 "unknown actor <name>".
//   A client that asks again once its old member is inactive gets its number back; the game's
//   rejoin road waits and retries on exactly this answer;
// - otherwise a closed room: 32764 "game closed"; a full one: 32765 "game full"; else the
//   joiner becomes a new member with the next number (numbers are never reused).
//
// The room's event cache: an event raised with AddToRoomCache is kept with its sender, and a
// member who joins or comes back receives the cached events of the others after its join, in
// arrival order. A removal (RemoveFromRoomCache) reaches no one; it drops the cached events of
// its code, narrowed as on the hosted service by the senders, which a removal gives in its
// target-players field (senders, not receivers; none given: every sender), and by its content
// when that is a non-empty table (only events holding those entries). A member who leaves for
// good, or whose time-to-live ends, takes its cached events along.
//
// Limits, so that no client can make the service hold more and more: a room left without active
// members lives at most MAX_EMPTY_ROOM_TTL, whatever time its maker asked for; a room's cache
// keeps at most MAX_CACHED_EVENTS events (one raised beyond them still reaches the members in
// the room, but is kept for no one who joins later).
class Cloud : public Transport {
public:
    static constexpr int MAX_EMPTY_ROOM_TTL = 300000;
    static constexpr std::size_t MAX_CACHED_EVENTS = 100;

    // Operations whose next result a test can force.
    enum class Operation { Connect, CreateRoom, JoinRoom, JoinRandomRoom, LeaveRoom };
    static constexpr PeerId ANY_PEER = 0;

    struct Actor {
        int number = 0;
        std::string name;
        PeerId peer = 0;
        bool active = true;
        std::int64_t inactiveSince = 0;
    };
    struct CachedEvent {
        int sender = 0;
        int code = 0;
        Payload content;
    };
    struct RoomState {
        std::string app;
        std::string name;
        std::string lobbyName;
        int lobbyType = 0;
        Hashtable properties;
        std::vector<std::string> propsListedInLobby;
        bool isOpen = true;
        bool isVisible = true;
        int maxPlayers = 0;
        int playerTtl = 0;
        int emptyRoomTtl = 0;
        std::vector<Actor> actors;  // ordered by number
        int nextActorNumber = 1;
        std::vector<CachedEvent> cache;  // in arrival order
        std::optional<std::int64_t> emptySince;

        const Actor* actor(int number) const;
        int activeCount() const;
    };
    struct LoggedRequest {
        std::int64_t time = 0;
        PeerId peer = 0;
        protocol::Request request;
    };

    Cloud();
    ~Cloud() override;

    // Transport
    PeerId attach() override;
    void detach(PeerId peer) override;
    void send(PeerId peer, protocol::Request request) override;
    std::vector<protocol::Message> receive(PeerId peer) override;

    // The virtual clock, in milliseconds.
    std::int64_t now() const { return now_; }
    // Moves the clock on and applies the player and empty-room time-outs that fall due.
    void advance(std::int64_t milliseconds);

    // The peer's connection breaks: what it had not yet received is lost, it gets a connection
    // error, and its player in a room stays as inactive (the others see it leave as inactive).
    void dropConnection(PeerId peer, int code = 1040);
    // While a peer is unreachable its connects fail with a connection error; making it
    // unreachable also drops a live connection.
    void setReachable(PeerId peer, bool reachable);
    // The next operation of that kind (from that peer, or any) answers with this code and
    // message instead of being applied.
    void forceNextResult(Operation operation, int code, std::string message = "", PeerId peer = ANY_PEER);
    // The peer's player leaves its room for good, as its own leave would.
    void makeLeave(PeerId peer);
    // Seats connected peers in a new room without matchmaking, as if the first had created it
    // and the others had joined it by name, in that order (each gets the same results and join
    // events; nothing goes into the request log). False, with nothing done, when the name is
    // taken or a peer is not connected or already in a room.
    bool seat(const std::string& roomName, const RoomOptions& options, const std::vector<PeerId>& peers,
              const std::vector<std::string>& playerNames);
    // Hands the peer an event as if the room member of that number had raised it.
    void injectEvent(PeerId peer, int senderNumber, int code, Payload content);

    // Inspection
    const RoomState* findRoom(const std::string& name) const;
    std::vector<std::string> roomNames() const;  // in creation order
    bool isConnected(PeerId peer) const;
    // The room the peer is in ("" when none) and its number there (-1 when none).
    std::string roomOf(PeerId peer) const;
    int actorNumberOf(PeerId peer) const;
    // Every request sent, in order, for tests to read; a service that runs for long turns the
    // record off (recordRequests(false)), since it would otherwise keep every request it ever got.
    void recordRequests(bool on);
    const std::vector<LoggedRequest>& requests() const { return log_; }
    // The logged requests of one kind, e.g. requestsOf<protocol::RaiseEvent>().
    template <class T>
    std::vector<T> requestsOf(PeerId peer = ANY_PEER) const {
        std::vector<T> found;
        for (const auto& entry : log_) {
            if (peer != ANY_PEER && entry.peer != peer) continue;
            if (const T* request = std::get_if<T>(&entry.request)) found.push_back(*request);
        }
        return found;
    }
    // Messages waiting for the peer's next service().
    std::size_t pendingFor(PeerId peer) const;

private:
    struct Connection {
        bool connected = false;
        bool reachable = true;
        std::string app;
        std::string room;
        int actor = -1;
        std::deque<protocol::Message> inbox;
    };
    struct Forced {
        Operation operation;
        int code;
        std::string message;
        PeerId peer;
    };

    // Applies one request of a peer: a peer that is not connected can only connect.
    void handle(PeerId peer, Connection& connection, const protocol::Request& request);
    // One function per kind of request.
    void apply(PeerId peer, Connection& connection, const protocol::Connect& request);
    void apply(PeerId peer, Connection& connection, const protocol::Disconnect& request);
    void apply(PeerId peer, Connection& connection, const protocol::CreateRoom& request);
    void apply(PeerId peer, Connection& connection, const protocol::JoinRandomRoom& request);
    void apply(PeerId peer, Connection& connection, const protocol::JoinRoom& request);
    void apply(PeerId peer, Connection& connection, const protocol::LeaveRoom& request);
    void apply(PeerId peer, Connection& connection, const protocol::RaiseEvent& request);
    void apply(PeerId peer, Connection& connection, const protocol::SetRoomProperties& request);
    void apply(PeerId peer, Connection& connection, const protocol::SetRoomFlags& request);
    void apply(PeerId peer, Connection& connection, const protocol::SetPlayerName& request);
    // A room operation from a peer that is in a room already fails; answers whether it did.
    bool refuseWhileInRoom(PeerId peer, const Connection& connection, protocol::RoomOperation operation);
    void roomFailure(PeerId peer, protocol::RoomOperation operation, int code, const std::string& message);
    // Whether random matchmaking may put the connection's player into the room.
    static bool matches(const RoomState& room, const Connection& connection, const protocol::JoinRandomRoom& request);
    void removeFromCache(RoomState& room, const protocol::RaiseEvent& removal);
    // Hands a raised event to its receivers among the room's active members.
    void deliver(RoomState& room, int sender, const protocol::RaiseEvent& event);
    std::optional<Forced> takeForced(Operation operation, PeerId peer);
    RoomState* room(const std::string& app, const std::string& name);
    RoomState* roomOfConnection(const Connection& connection);
    void push(PeerId peer, protocol::Message message);
    void pushToActive(RoomState& room, const protocol::Message& message, int except = -1);
    protocol::RoomSnapshot snapshot(const RoomState& room) const;
    void join(RoomState& room, PeerId peer, Connection& connection, const std::string& playerName,
              protocol::RoomOperation operation, int reactivate);
    void leave(RoomState& room, int number, bool forGood);
    void loseConnection(PeerId peer, Connection& connection);
    void expire();

    std::int64_t now_ = 0;
    PeerId nextPeer_ = 1;
    std::map<PeerId, Connection> connections_;
    std::vector<std::unique_ptr<RoomState>> rooms_;
    std::vector<Forced> forced_;
    std::vector<LoggedRequest> log_;
    bool recording_ = true;
    int generatedNames_ = 0;
};

}  // namespace realtime
