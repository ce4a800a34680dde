#pragma once

#include <memory>
#include <vector>

#include "platform/realtime/Protocol.h"

namespace realtime {

using PeerId = int;

// The link between clients and the service. The in-process Cloud is one; a transport over a
// socket can take its place without the client noticing.
class Transport {
public:
    virtual ~Transport() = default;

    // A new endpoint for one client.
    virtual PeerId attach() = 0;
    // The client is gone; the service treats it as a connection that broke.
    virtual void detach(PeerId peer) = 0;
    virtual void send(PeerId peer, protocol::Request request) = 0;
    // Every message that has arrived for the peer since the last call, in order.
    virtual std::vector<protocol::Message> receive(PeerId peer) = 0;

    // The transport new clients use unless they are given one: an in-process Cloud made on
    // first use, or whatever was set.
    static std::shared_ptr<Transport> getDefault();
    static void setDefault(std::shared_ptr<Transport> transport);
};

}  // namespace realtime
