/*
 * Moves frames over a socket: send() writes a four-byte big-endian length, the kind byte and the
 * body, and receive() feeds incoming bytes to the frame reader until it yields a whole body.
 * putInt() and takeInt() are the matching pair for integers inside a body.
 */
#include "soak/Channel.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace soak {

Channel::~Channel() {
    if (fd_ >= 0) ::close(fd_);
}

bool Channel::send(Kind kind, std::string_view body) {
    // The length counts the kind byte too: a 3-byte body gives length 4 and 8 bytes on the socket.
    const std::size_t length = body.size() + 1;
    std::string frame = {static_cast<char>(length >> 24), static_cast<char>(length >> 16),
                         static_cast<char>(length >> 8), static_cast<char>(length), static_cast<char>(kind)};
    frame.append(body);
    std::size_t sent = 0;
    while (sent < frame.size()) {
        ssize_t n = ::send(fd_, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<Frame> Channel::receive(int timeoutMs) {
    for (;;) {
        // Buffered bytes come first, since one recv() can bring several frames.
        if (auto body = frames_.next()) {
            Frame frame{static_cast<Kind>((*body)[0]), body->substr(1)};
            return frame;
        }
        if (frames_.broken()) return std::nullopt;
        pollfd p{fd_, POLLIN, 0};
        int ready = ::poll(&p, 1, timeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char buffer[16384];
        ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        frames_.feed(buffer, static_cast<std::size_t>(n));
    }
}

std::string putInt(int value) {
    auto v = static_cast<std::uint32_t>(value);
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

int takeInt(std::string_view& body) {
    if (body.size() < 4) {
        // A short body is emptied, so later reads from it give 0 too.
        body = {};
        return 0;
    }
    std::uint32_t v = 0;
    // Without the unsigned cast, a byte such as 0xFF would sign-extend over the others.
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<std::uint8_t>(body[static_cast<std::size_t>(i)]);
    body.remove_prefix(4);
    return static_cast<int>(v);
}

}  // namespace soak
