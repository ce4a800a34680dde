/*
 * Sends until everything is out or the socket would block, and erases the sent part once at the
 * end.
 */
#include "platform/realtime/SocketWrite.h"

#include <sys/socket.h>

#include <cerrno>

namespace realtime {

bool sendWhatFits(int fd, std::string& unsent) {
    std::size_t sent = 0;
    while (sent < unsent.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE.
        ssize_t n = ::send(fd, unsent.data() + sent, unsent.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            return false;
        }
    }
    unsent.erase(0, sent);
    return true;
}

}  // namespace realtime
