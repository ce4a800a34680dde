#pragma once

#include <deque>
#include <map>
#include <vector>

#include "platform/realtime/Transport.h"
#include "soak/Channel.h"

namespace soak {

// The device's real-time transport: every request goes to the driver at once, and the driver
// hands over, before each run of frames, what its cloud produced for the device's clients.
class RelayTransport : public realtime::Transport {
public:
    explicit RelayTransport(Channel& channel) : channel_(channel) {}

    realtime::PeerId attach() override;
    void detach(realtime::PeerId peer) override;
    void send(realtime::PeerId peer, realtime::protocol::Request request) override;
    std::vector<realtime::protocol::Message> receive(realtime::PeerId peer) override;

    // A message of the driver for one of the device's clients.
    void deliver(realtime::PeerId peer, realtime::protocol::Message message);

private:
    Channel& channel_;
    realtime::PeerId next_ = 1;
    std::map<realtime::PeerId, std::deque<realtime::protocol::Message>> inboxes_;
};

}  // namespace soak
