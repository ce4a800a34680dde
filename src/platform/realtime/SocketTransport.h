#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/realtime/Transport.h"
#include "platform/realtime/Wire.h"

namespace realtime {

// The link to a real-time service in another program (torvi-cloud) over TCP, in the encoding of
// Wire.h. Each attached client has a connection of its own, opened by its Connect and kept until
// the client goes or the link breaks; the service sees each connection as one client.
//
// Nothing blocks but the name lookup of the host: the connection is made, written and read
// without waiting, and what arrived is handed over at the next receive(). A link that cannot be
// made answers the client's connect with a connection error (SERVER_UNREACHABLE); one that breaks,
// or over which the service sends what does not decode, is closed and, while the client had a
// session, ends it with a connection error (CONNECTION_LOST). Requests sent while there is no
// link are lost, as they would be on a broken network.
class SocketTransport : public Transport {
public:
    // The most bytes a connection may have waiting to be written before it counts as broken.
    static constexpr std::size_t MAX_UNSENT = 4 * 1024 * 1024;

    // `endpoint` is "host:port"; nothing is opened until a client connects. An endpoint that
    // does not read as one makes every connect fail.
    explicit SocketTransport(std::string endpoint);
    ~SocketTransport() override;
    SocketTransport(const SocketTransport&) = delete;
    SocketTransport& operator=(const SocketTransport&) = delete;

    PeerId attach() override;
    void detach(PeerId peer) override;
    void send(PeerId peer, protocol::Request request) override;
    std::vector<protocol::Message> receive(PeerId peer) override;

    // Breaks the peer's connection as a failing network would.
    void breakConnection(PeerId peer);
    // Whether the peer has a connection open or being opened.
    bool hasConnection(PeerId peer) const;

    const std::string& endpoint() const { return endpoint_; }

    // Splits "host:port" (a port from 1 to 65535; an IPv6 host in brackets); false when the text
    // is not of that form.
    static bool parseEndpoint(const std::string& text, std::string& host, std::string& port);

private:
    struct Link {
        int fd = -1;
        bool connecting = false;
        // A Connect went out and the session it started has not ended.
        bool session = false;
        std::string unsent;
        wire::FrameReader frames;
        std::deque<protocol::Message> inbox;
    };

    bool open(Link& link);
    // Finishes the connect, writes what waits and reads what arrived.
    void progress(Link& link);
    void flush(Link& link);
    void read(Link& link);
    // Hands over the whole frames read; false when they held garbage and the link was closed.
    bool drain(Link& link);
    void close(Link& link, int code);

    std::string endpoint_;
    std::string host_;
    std::string port_;
    bool valid_ = false;
    PeerId nextPeer_ = 1;
    std::map<PeerId, Link> links_;
};

}  // namespace realtime
