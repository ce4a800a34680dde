/*
 * Runs real-time clients over sockets on the caller's own thread and waits for what they hear.
 * Both hear and settle loop against a deadline: each round runs the serve step if there is one,
 * services the peers and sleeps 1 ms. Only peers made through client() take part, since the loops
 * go over that list.
 */
#include "Meeting.h"

#include <gtest/gtest.h>

#include <thread>

namespace torvi_test {

Meeting::Meeting(std::string endpointText, std::function<void()> serveStep)
    : endpoint(std::move(endpointText)), serve(std::move(serveStep)) {}

Peer& Meeting::client(const std::string& name) {
    transports.push_back(std::make_shared<realtime::SocketTransport>(endpoint));
    // Both lists grow together, so one index finds a peer and its transport in transportOf. Peers
    // are held by pointer, so references given out stay valid as the list grows.
    peers.push_back(std::make_unique<Peer>(transports.back(), name));
    return *peers.back();
}

std::shared_ptr<realtime::SocketTransport> Meeting::transportOf(const Peer& peer) const {
    for (std::size_t i = 0; i < peers.size(); ++i) {
        if (peers[i].get() == &peer) return transports[i];
    }
    return nullptr;
}

std::vector<std::string> Meeting::hear(Peer& peer, std::size_t count) {
    std::vector<std::string> heard;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        if (serve) serve();
        for (auto& other : peers) {
            if (other.get() != &peer) other->client.service();
        }
        for (auto& line : peer.pump()) heard.push_back(line);
        // A round's lines are all kept, so more than count may come back; at the deadline fewer
        // do, and the caller's comparison fails.
        if (heard.size() >= count) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return heard;
}

void Meeting::settle(std::chrono::milliseconds time) {
    auto deadline = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < deadline) {
        if (serve) serve();
        for (auto& other : peers) other->client.service();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void Meeting::connect(Peer& peer) {
    ASSERT_TRUE(peer.client.connect());
    EXPECT_EQ(hear(peer, 1), std::vector<std::string>{"connect 0"});
}

realtime::RoomOptions Meeting::roomOptions(int tipo) {
    realtime::RoomOptions options;
    options.maxPlayers = 2;
    options.customRoomProperties.put(std::string("tipo"), engine::Value(tipo));
    options.propsListedInLobby = {"nombre", "tipo"};
    options.playerTtl = 2147483647;
    options.emptyRoomTtl = 5000;
    return options;
}

}  // namespace torvi_test
