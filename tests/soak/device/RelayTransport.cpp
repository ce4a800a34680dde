/*
 * Passes the app's real-time requests to the driver and keeps the messages coming back in one
 * inbox per peer until receive() empties it. An inbox lives from attach() to detach(), and traffic
 * for a peer without one is dropped.
 */
#include "soak/device/RelayTransport.h"

#include "platform/realtime/Wire.h"

namespace soak {

realtime::PeerId RelayTransport::attach() {
    realtime::PeerId peer = next_++;
    // Indexing creates the empty inbox, which is what marks the peer as attached.
    inboxes_[peer];
    channel_.send(Kind::Attached, putInt(peer));
    return peer;
}

void RelayTransport::detach(realtime::PeerId peer) {
    inboxes_.erase(peer);
    channel_.send(Kind::Detached, putInt(peer));
}

void RelayTransport::send(realtime::PeerId peer, realtime::protocol::Request request) {
    if (!inboxes_.count(peer)) return;
    auto frame = realtime::wire::encode(request);
    if (!frame) return;
    // The encoder's header is cut off because the channel frames the body with its own length and
    // kind.
    channel_.send(Kind::Request, putInt(peer) + frame->substr(realtime::wire::HEADER_BYTES));
}

std::vector<realtime::protocol::Message> RelayTransport::receive(realtime::PeerId peer) {
    std::vector<realtime::protocol::Message> messages;
    auto found = inboxes_.find(peer);
    if (found == inboxes_.end()) return messages;
    messages.assign(std::make_move_iterator(found->second.begin()), std::make_move_iterator(found->second.end()));
    found->second.clear();
    return messages;
}

void RelayTransport::deliver(realtime::PeerId peer, realtime::protocol::Message message) {
    auto found = inboxes_.find(peer);
    if (found != inboxes_.end()) found->second.push_back(std::move(message));
}

}  // namespace soak
