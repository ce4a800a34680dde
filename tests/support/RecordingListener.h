#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/realtime/Client.h"
#include "platform/realtime/Cloud.h"

namespace torvi_test {

// A listener that writes every callback down as one short line, so a test can compare what a
// client was told, and in which order, with a plain list.
class RecordingListener : public realtime::Listener {
public:
    std::vector<std::string> lines;
    std::vector<realtime::Payload> contents;  // of every customEventAction, in order

    // The lines recorded since the last call.
    std::vector<std::string> take();

    void debugReturn(int level, const std::string& message) override;
    void connectReturn(int code, const std::string& message, const std::string&, const std::string&) override;
    void disconnectReturn() override;
    void connectionErrorReturn(int code) override;
    void createRoomReturn(int nr, const realtime::Hashtable&, const realtime::Hashtable&, int code,
                          const std::string& message) override;
    void joinRoomReturn(int nr, const realtime::Hashtable&, const realtime::Hashtable&, int code,
                        const std::string& message) override;
    void joinRandomRoomReturn(int nr, const realtime::Hashtable&, const realtime::Hashtable&, int code,
                              const std::string& message) override;
    void leaveRoomReturn(int code, const std::string& message) override;
    void joinRoomEventAction(int nr, const std::vector<int>& nrs, const realtime::Player& player) override;
    void leaveRoomEventAction(int nr, bool inactive) override;
    void customEventAction(int nr, int code, const realtime::Payload& content) override;

    bool recordDebug = false;
};

// A scripted client of the tests: a recording listener and a client on the given service (the
// in-process cloud, or a socket transport to torvi-cloud).
struct Peer {
    Peer(std::shared_ptr<realtime::Transport> service, const std::string& name, const std::string& appId = "app",
         const std::string& version = "1.0");
    // Connects and pumps once (on the in-process cloud the answer is then in); the lines are
    // cleared.
    void connectNow();
    // Pumps once and returns the lines recorded since the last take.
    std::vector<std::string> pump();
    realtime::PeerId id() const { return client.getPeerId(); }

    RecordingListener listener;
    realtime::Client client;
};

}  // namespace torvi_test
