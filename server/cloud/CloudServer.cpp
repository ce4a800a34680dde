/*
 * Carries requests and messages between TCP connections and one in-process Cloud, all from a
 * single poll loop. bind() has to succeed before runOnce(), which polls the sockets, moves the
 * cloud's clock, writes and reads, accepts newcomers, delivers the cloud's messages and sweeps out
 * finished connections, in that order. A failure on a connection only marks it through drop(). The
 * map entry stays until the sweep, so references and iterators held by the loops remain valid.
 */
#include "server/cloud/CloudServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/realtime/SocketWrite.h"

namespace cloudserver {

namespace {

// Reads errno, so it belongs right after the failing call, before another call can overwrite it.
std::string lastError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

CloudServer::CloudServer(Options options)
    : options_(std::move(options)),
      cloud_(std::make_shared<realtime::Cloud>()),
      started_(std::chrono::steady_clock::now()) {
    cloud_->recordRequests(false);
}

// Also cleans up after a bind() that threw once the socket existed: the descriptor is in listener_
// by then, and -1 means there is none.
CloudServer::~CloudServer() {
    for (auto& [id, connection] : connections_) {
        cloud_->detach(connection.peer);
        ::close(connection.fd);
    }
    if (listener_ >= 0) ::close(listener_);
}

void CloudServer::log(const std::string& line) const {
    if (options_.log) {
        options_.log(line);
    } else {
        std::fprintf(stderr, "torvi-cloud: %s\n", line.c_str());
    }
}

void CloudServer::bind() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener_ < 0) throw std::runtime_error(lastError("socket"));
    int one = 1;
    // Lets a restarted server take the same port while old connections linger in TIME_WAIT.
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(options_.port));
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error(lastError(("port " + std::to_string(options_.port)).c_str()));
    }
    if (::listen(listener_, 64) != 0) throw std::runtime_error(lastError("listen"));
    // With port 0 the kernel picks the port, so the real number is read back from the socket.
    socklen_t size = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
}

std::string CloudServer::address() const {
    return "127.0.0.1:" + std::to_string(port_);
}

void CloudServer::run(const std::atomic<bool>& stop) {
    while (!stop) runOnce(50);
}

// Counts from one fixed start instead of from the previous call, so the fractions of a millisecond
// cut off by the cast are not lost. With 120 ms elapsed and 70 already passed on, the cloud
// advances by 50.
void CloudServer::advanceClock() {
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_);
    if (elapsed.count() > advancedMs_) {
        cloud_->advance(elapsed.count() - advancedMs_);
        advancedMs_ = elapsed.count();
    }
}

void CloudServer::runOnce(int timeoutMs) {
    std::vector<pollfd> polled;
    std::vector<int> ids;
    // Slot 0 is the listener, so polled[i] belongs to ids[i - 1].
    polled.push_back(pollfd{listener_, POLLIN, 0});
    for (const auto& [id, connection] : connections_) {
        // POLLOUT is asked for only while output waits: an idle socket is nearly always writable
        // and would make poll() return at once, round after round.
        polled.push_back(
            pollfd{connection.fd, static_cast<short>(POLLIN | (connection.unsent.empty() ? 0 : POLLOUT)), 0});
        ids.push_back(id);
    }
    int ready = ::poll(polled.data(), polled.size(), timeoutMs);
    if (ready < 0 && errno != EINTR) log(lastError("poll"));
    // Requests are applied at the time they arrive, and time-outs fall due as the time passes.
    advanceClock();
    if (ready > 0) {
        for (std::size_t i = 1; i < polled.size(); ++i) {
            if (polled[i].revents == 0) continue;
            auto found = connections_.find(ids[i - 1]);
            if (found == connections_.end()) continue;
            if (polled[i].revents & POLLOUT) flush(found->first, found->second);
            // POLLHUP and POLLERR arrive unasked. Reading then makes recv() report the end or the
            // error, which drops the connection.
            if (!found->second.closing && (polled[i].revents & (POLLIN | POLLHUP | POLLERR))) {
                read(found->first, found->second);
            }
        }
        if (polled[0].revents & POLLIN) accept();
    }
    // Comes after all reading, so messages caused by this round's requests leave in the same
    // round.
    deliver();
    bool closed = false;
    for (auto it = connections_.begin(); it != connections_.end();) {
        if (it->second.closing) {
            cloud_->detach(it->second.peer);
            ::close(it->second.fd);
            it = connections_.erase(it);
            closed = true;
        } else {
            ++it;
        }
    }
    // The others learn at once that those clients are gone.
    if (closed) deliver();
}

void CloudServer::accept() {
    for (;;) {
        sockaddr_in from{};
        socklen_t size = sizeof from;
        int fd = ::accept4(listener_, reinterpret_cast<sockaddr*>(&from), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) log(lastError("accept"));
            return;
        }
        // Connections marked closing still count here until the sweep. One too many is accepted
        // and closed, since leaving it queued would keep the listener readable and the loop
        // spinning.
        if (connections_.size() >= options_.maxConnections) {
            log("connection refused: " + std::to_string(connections_.size()) + " are served already");
            ::close(fd);
            continue;
        }
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // Ids are not reused as descriptors are, so an id noted before polling cannot come to mean
        // another client.
        int id = nextId_++;
        Connection& connection = connections_[id];
        connection.fd = fd;
        connection.peer = cloud_->attach();
        if (!options_.quiet) {
            char text[INET_ADDRSTRLEN] = "?";
            inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
            log("connection " + std::to_string(id) + " from " + text + ":" + std::to_string(ntohs(from.sin_port)));
        }
    }
}

// The first reason wins. The exact text "closed" marks an ordinary end, which quiet mode leaves
// out of the log; other reasons are logged even then.
void CloudServer::drop(int id, Connection& connection, const std::string& why) {
    if (connection.closing) return;
    connection.closing = true;
    if (!options_.quiet || why != "closed") log("connection " + std::to_string(id) + " " + why);
}

void CloudServer::read(int id, Connection& connection) {
    char buffer[16384];
    for (;;) {
        ssize_t n = ::recv(connection.fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        // Zero is the peer's orderly close, a negative value a real error; both end the
        // connection.
        if (n <= 0) {
            drop(id, connection, "closed");
            return;
        }
        connection.frames.feed(buffer, static_cast<std::size_t>(n));
        // One recv() may bring several frames or part of one, so the reader lives in the
        // connection between calls. Requests decoded before a bad one have already gone to the
        // cloud.
        while (auto body = connection.frames.next()) {
            auto decoded = realtime::wire::decodeRequest(*body);
            if (!decoded.value) {
                drop(id, connection, "dropped: it sent what does not decode (" + decoded.error + ")");
                return;
            }
            cloud_->send(connection.peer, std::move(*decoded.value));
        }
        if (connection.frames.broken()) {
            drop(id, connection, "dropped: it sent " + connection.frames.error());
            return;
        }
    }
}

void CloudServer::deliver() {
    for (auto& [id, connection] : connections_) {
        if (connection.closing) continue;
        for (const auto& message : cloud_->receive(connection.peer)) {
            auto frame = realtime::wire::encode(message);
            if (!frame) {
                drop(id, connection, "dropped: a message for it is over the size limit");
                break;
            }
            connection.unsent += *frame;
        }
        if (!connection.closing) flush(id, connection);
    }
}

void CloudServer::flush(int id, Connection& connection) {
    if (!realtime::sendWhatFits(connection.fd, connection.unsent)) {
        drop(id, connection, "closed");
        return;
    }
    // Checked after sending, so only what the socket refused counts: a large burst passes if at
    // most 4194304 bytes remain.
    if (connection.unsent.size() > MAX_UNSENT) drop(id, connection, "dropped: it takes nothing in");
}

}  // namespace cloudserver
