/*
 * Carries requests and messages over one non-blocking TCP socket per peer. It has no thread: bytes
 * move only inside send() and receive(), which both call progress() to finish the connect, flush
 * the unsent bytes and read what arrived. Decoded messages wait in the link's inbox until
 * receive() takes them. A link that closes keeps its entry and inbox, so a later Connect can open
 * it again under the same peer id.
 */
#include "platform/realtime/SocketTransport.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/engine/base/Log.h"
#include "platform/realtime/ErrorCode.h"
#include "platform/realtime/SocketWrite.h"

namespace realtime {

SocketTransport::SocketTransport(std::string endpoint) : endpoint_(std::move(endpoint)) {
    // Reads the member, since the parameter was moved from. When parsing fails valid_ stays false
    // and open() refuses every attempt.
    valid_ = parseEndpoint(endpoint_, host_, port_);
    if (!valid_) engine::log("realtime: \"%s\" is no host:port; real-time connects will fail", endpoint_.c_str());
}

SocketTransport::~SocketTransport() {
    for (auto& [peer, link] : links_) {
        if (link.fd >= 0) ::close(link.fd);
    }
}

// Writes host and port only on success. The last colon divides the text, so "a:b:80" yields the
// host "a:b" and is refused for want of brackets.
bool SocketTransport::parseEndpoint(const std::string& text, std::string& host, std::string& port) {
    auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
    std::string h = text.substr(0, colon);
    std::string p = text.substr(colon + 1);
    if (h.front() == '[') {
        // Fewer than three characters leaves nothing between the brackets, as in "[]".
        if (h.size() < 3 || h.back() != ']') return false;
        h = h.substr(1, h.size() - 2);
    } else if (h.find(':') != std::string::npos) {
        return false;
    }
    // At most five digits keeps the number below 100000, so the sum cannot overflow.
    if (p.size() > 5) return false;
    long number = 0;
    for (char c : p) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    if (number < 1 || number > 65535) return false;
    host = h;
    // Writing the number anew drops leading zeros: "08080" becomes "8080".
    port = std::to_string(number);
    return true;
}

// Ids count up and are not given out again, so an id kept after detach() finds no link.
PeerId SocketTransport::attach() {
    PeerId peer = nextPeer_++;
    links_[peer];
    return peer;
}

// Closes at once: bytes not yet written and messages not yet received are dropped with the link.
void SocketTransport::detach(PeerId peer) {
    auto found = links_.find(peer);
    if (found == links_.end()) return;
    if (found->second.fd >= 0) ::close(found->second.fd);
    links_.erase(found);
}

bool SocketTransport::hasConnection(PeerId peer) const {
    auto found = links_.find(peer);
    return found != links_.end() && found->second.fd >= 0;
}

bool SocketTransport::open(Link& link) {
    if (!valid_) return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // The port is already digits, so no service name has to be looked up.
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    int rc = getaddrinfo(host_.c_str(), port_.c_str(), &hints, &found);
    if (rc != 0) {
        engine::log("realtime: cannot find %s: %s", host_.c_str(), gai_strerror(rc));
        return false;
    }
    for (addrinfo* a = found; a; a = a->ai_next) {
        // The non-blocking flag is what lets connect, send and recv return at once instead of
        // stalling the caller.
        int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        int one = 1;
        // Sends small frames right away instead of holding them back to be joined with later ones.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0 || errno == EINPROGRESS) {
            link.fd = fd;
            link.connecting = errno == EINPROGRESS;
            break;
        }
        ::close(fd);
    }
    freeaddrinfo(found);
    if (link.fd < 0) engine::log("realtime: cannot reach %s", endpoint_.c_str());
    return link.fd >= 0;
}

// Returns the link to its unopened state but leaves the inbox, so messages that arrived earlier
// are still delivered, ahead of the error. The error is added only during a session, and the flag
// is then cleared, so one session gets it at most once.
void SocketTransport::close(Link& link, int code) {
    if (link.fd >= 0) ::close(link.fd);
    link.fd = -1;
    link.connecting = false;
    link.unsent.clear();
    // A half-received frame must not be joined to the bytes of the next connection.
    link.frames = wire::FrameReader();
    if (link.session) link.inbox.push_back(protocol::ConnectionError{code});
    link.session = false;
}

void SocketTransport::breakConnection(PeerId peer) {
    auto found = links_.find(peer);
    if (found != links_.end() && found->second.fd >= 0) close(found->second, ErrorCode::CONNECTION_LOST);
}

void SocketTransport::send(PeerId peer, protocol::Request request) {
    auto found = links_.find(peer);
    if (found == links_.end()) return;
    Link& link = found->second;
    bool connect = std::holds_alternative<protocol::Connect>(request);
    if (link.fd < 0) {
        if (!connect) return;
        if (!open(link)) {
            // No session has begun, so close() would add no error; the answer to the connect is
            // put in the inbox here.
            link.inbox.push_back(protocol::ConnectionError{ErrorCode::SERVER_UNREACHABLE});
            return;
        }
    }
    auto frame = wire::encode(request);
    if (!frame) {
        engine::log("realtime: a request over %zu bytes is not sent", wire::MAX_BODY);
        return;
    }
    // Set before progress(), so that a failure in the very first write or connect check is
    // reported to the client.
    if (connect) link.session = true;
    link.unsent += *frame;
    progress(link);
}

std::vector<protocol::Message> SocketTransport::receive(PeerId peer) {
    std::vector<protocol::Message> messages;
    auto found = links_.find(peer);
    if (found == links_.end()) return messages;
    Link& link = found->second;
    // Pulls in what the socket holds first, so the inbox is as fresh as it can be when it is
    // emptied.
    progress(link);
    messages.assign(std::make_move_iterator(link.inbox.begin()), std::make_move_iterator(link.inbox.end()));
    link.inbox.clear();
    return messages;
}

void SocketTransport::progress(Link& link) {
    if (link.fd < 0) return;
    if (link.connecting) {
        pollfd p{link.fd, POLLOUT, 0};
        // A zero timeout only asks; no event means the connect is still under way and the queued
        // bytes wait.
        if (::poll(&p, 1, 0) == 0) return;
        int error = 0;
        socklen_t size = sizeof error;
        // A socket becomes writable when the connect fails as well as when it succeeds; SO_ERROR
        // tells which, with 0 for success.
        if (getsockopt(link.fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
        if (error != 0) {
            engine::log("realtime: cannot reach %s: %s", endpoint_.c_str(), std::strerror(error));
            close(link, ErrorCode::SERVER_UNREACHABLE);
            return;
        }
        link.connecting = false;
    }
    flush(link);
    // flush() may have closed the link.
    if (link.fd >= 0) read(link);
}

void SocketTransport::flush(Link& link) {
    if (!sendWhatFits(link.fd, link.unsent)) {
        engine::log("realtime: the link to %s broke while writing", endpoint_.c_str());
        close(link, ErrorCode::CONNECTION_LOST);
        return;
    }
    // Tested after the write, so only what the socket would not take counts.
    if (link.unsent.size() > MAX_UNSENT) {
        engine::log("realtime: %s takes nothing in; the link is dropped", endpoint_.c_str());
        close(link, ErrorCode::CONNECTION_LOST);
    }
}

void SocketTransport::read(Link& link) {
    char buffer[16384];
    for (;;) {
        ssize_t n = ::recv(link.fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            link.frames.feed(buffer, static_cast<std::size_t>(n));
            // On false drain() has closed the link, so there is no descriptor left to read.
            if (!drain(link)) return;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        // Reached when the other side closed (0 bytes) or on a real error. Without a session the
        // end was expected and is not logged.
        if (link.session) engine::log("realtime: the link to %s closed", endpoint_.c_str());
        close(link, ErrorCode::CONNECTION_LOST);
        return;
    }
}

bool SocketTransport::drain(Link& link) {
    while (auto body = link.frames.next()) {
        auto decoded = wire::decodeMessage(*body);
        if (!decoded.value) {
            engine::log("realtime: %s sent what does not decode (%s); the link is dropped", endpoint_.c_str(),
                        decoded.error.c_str());
            close(link, ErrorCode::CONNECTION_LOST);
            return false;
        }
        // These messages end the session themselves. Clearing the flag here keeps the socket
        // closing afterwards from adding a CONNECTION_LOST.
        if (const auto* result = std::get_if<protocol::ConnectResult>(&*decoded.value)) {
            if (result->code != ErrorCode::OK) link.session = false;
        } else if (std::holds_alternative<protocol::Disconnected>(*decoded.value) ||
                   std::holds_alternative<protocol::ConnectionError>(*decoded.value)) {
            link.session = false;
        }
        link.inbox.push_back(std::move(*decoded.value));
    }
    // next() gives nothing both for an incomplete frame and for a bad length; broken() tells them
    // apart.
    if (link.frames.broken()) {
        engine::log("realtime: %s sent %s; the link is dropped", endpoint_.c_str(), link.frames.error().c_str());
        close(link, ErrorCode::CONNECTION_LOST);
        return false;
    }
    return true;
}

}  // namespace realtime
