/*
 * Gives tests plain TCP sockets on the loopback interface, with a listener for the service's side
 * and a connection for either end. Each RawConnection owns its descriptor, with -1 meaning none;
 * moving hands it over, and closing resets it. Reads go through waitFor before recv, so a silent
 * peer costs at most a time-out. readFrame builds on readExactly, which keeps one deadline across
 * all the pieces of a read.
 */
#include "support/RawSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>

namespace torvi_test {

namespace {

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

bool waitFor(int fd, short events, int timeoutMs) {
    pollfd p{fd, events, 0};
    int rc;
    do {
        rc = ::poll(&p, 1, timeoutMs);
    } while (rc < 0 && errno == EINTR);
    // poll also reports a hang-up or an error, though not asked for, so true can mean that the
    // next recv finds the end of the connection.
    return rc > 0;
}

}  // namespace

RawConnection::~RawConnection() {
    close();
}

RawConnection& RawConnection::operator=(RawConnection&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far is closed first, or it would leak when overwritten.
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

RawConnection RawConnection::to(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(port);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return RawConnection(fd);
    if (fd >= 0) ::close(fd);
    return RawConnection();
}

void RawConnection::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool RawConnection::write(const std::string& bytes) {
    std::size_t sent = 0;
    while (fd_ >= 0 && sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a closed peer
        // an error here instead of a SIGPIPE, which would by default end the test process.
        ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return fd_ >= 0;
}

// A count of 0 succeeds at once without touching the socket, so a frame of length 0 yields an
// empty body and not nullopt.
bool RawConnection::readExactly(char* into, std::size_t count, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t got = 0;
    while (got < count) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !waitFor(fd_, POLLIN, static_cast<int>(left.count()))) return false;
        ssize_t n = ::recv(fd_, into + got, count - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<std::string> RawConnection::readFrame(int timeoutMs) {
    if (fd_ < 0) return std::nullopt;
    unsigned char header[4];
    if (!readExactly(reinterpret_cast<char*>(header), 4, timeoutMs)) return std::nullopt;
    // The most significant byte comes first: 00 00 01 02 is 256 + 2 = 258. Widening to size_t
    // before the shift keeps a high first byte from overflowing an int.
    std::size_t length =
        (std::size_t{header[0]} << 24) | (std::size_t{header[1]} << 16) | (std::size_t{header[2]} << 8) | header[3];
    std::string body(length, '\0');
    // The body gets a fresh time limit, so a whole call can last up to twice timeoutMs.
    if (!readExactly(body.data(), length, timeoutMs)) return std::nullopt;
    return body;
}

bool RawConnection::readable(int timeoutMs) {
    return fd_ >= 0 && waitFor(fd_, POLLIN, timeoutMs);
}

bool RawConnection::closedByPeer(int timeoutMs) {
    // The deadline is fixed up front, so a peer that keeps sending cannot prolong the wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[4096];
    while (fd_ >= 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !waitFor(fd_, POLLIN, static_cast<int>(left.count()))) return false;
        ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        // A reset counts as closed too: a peer that closes with unread data causes one instead of
        // an orderly end.
        if (n == 0 || (n < 0 && errno == ECONNRESET)) return true;
        if (n < 0) return false;
    }
    return false;
}

RawListener::RawListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the system choose a free port; getsockname below reads back which one. If setup
    // fails, port_ stays 0.
    sockaddr_in address = loopback(0);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd_, 8) != 0) {
        return;
    }
    socklen_t size = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
}

RawListener::~RawListener() {
    if (fd_ >= 0) ::close(fd_);
}

RawConnection RawListener::accept(int timeoutMs) {
    if (fd_ < 0 || !waitFor(fd_, POLLIN, timeoutMs)) return RawConnection();
    // A failed accept4 returns -1, which makes an invalid connection.
    return RawConnection(::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC));
}

// The listener closes as the function returns, which frees the port; another process could take it
// afterwards.
int unusedPort() {
    RawListener listener;
    return listener.port();
}

}  // namespace torvi_test
