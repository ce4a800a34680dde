#pragma once

#include <optional>
#include <string>

namespace torvi_test {

// One end of a TCP connection on the loopback interface, written and read byte by byte, for the
// tests that play a misbehaving client or service. Reads wait at most the given milliseconds.
class RawConnection {
public:
    explicit RawConnection(int fd = -1) : fd_(fd) {}
    ~RawConnection();
    RawConnection(RawConnection&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    RawConnection& operator=(RawConnection&& other) noexcept;

    // Connects to 127.0.0.1 at the port; an invalid connection when nothing listens.
    static RawConnection to(int port);

    bool valid() const { return fd_ >= 0; }
    // Writes every byte (false when the connection is gone).
    bool write(const std::string& bytes);
    // The body of the next frame (4-byte big-endian length, then the body), or nothing when none
    // came whole in time or the connection ended.
    std::optional<std::string> readFrame(int timeoutMs = 5000);
    // Whether the other end closed the connection within the time (what arrives first is read
    // and thrown away).
    bool closedByPeer(int timeoutMs = 5000);
    // Whether bytes (or the end) are waiting to be read within the time; nothing is read.
    bool readable(int timeoutMs);
    void close();

private:
    bool readExactly(char* into, std::size_t count, int timeoutMs);

    int fd_;
};

// A listening socket on 127.0.0.1 at a free port.
class RawListener {
public:
    RawListener();
    ~RawListener();
    RawListener(const RawListener&) = delete;
    RawListener& operator=(const RawListener&) = delete;

    int port() const { return port_; }
    std::string endpoint() const { return "127.0.0.1:" + std::to_string(port_); }
    // The next connection, waited for at most the time; invalid when none came.
    RawConnection accept(int timeoutMs = 5000);

private:
    int fd_ = -1;
    int port_ = 0;
};

// A loopback port on which nothing listens (it was free a moment ago).
int unusedPort();

}  // namespace torvi_test
