#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/realtime/RoomOptions.h"
#include "platform/realtime/SocketTransport.h"
#include "support/RecordingListener.h"

namespace torvi_test {

// Clients of a real-time service reached over sockets, and a way to wait for what they hear.
// `serve` is run between the rounds of servicing (the in-process server's runOnce; nothing for a
// service in another process).
struct Meeting {
    explicit Meeting(std::string endpoint, std::function<void()> serve = nullptr);

    // A client on a transport of its own, under the given name.
    Peer& client(const std::string& name);
    std::shared_ptr<realtime::SocketTransport> transportOf(const Peer& peer) const;

    // Services everyone until `peer` has heard `count` more callbacks (at most 5 s), and gives
    // what it heard.
    std::vector<std::string> hear(Peer& peer, std::size_t count);
    // Services everyone for a while; what each heard stays in its listener.
    void settle(std::chrono::milliseconds time = std::chrono::milliseconds(50));
    // Connects and waits for the answer.
    void connect(Peer& peer);

    // A two-player room with a lobby-listed "tipo", as the game makes them.
    static realtime::RoomOptions roomOptions(int tipo = 1);

    std::string endpoint;
    std::function<void()> serve;
    std::vector<std::unique_ptr<Peer>> peers;
    std::vector<std::shared_ptr<realtime::SocketTransport>> transports;
};

}  // namespace torvi_test
