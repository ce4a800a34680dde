#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/realtime/Cloud.h"
#include "platform/realtime/Wire.h"
#include "server/cloud/Options.h"

namespace cloudserver {

// The real-time service of torvi's Cloud, served over TCP on the loopback interface: each
// connection is one client of the cloud, speaking the encoding of platform/realtime/Wire.h. The
// rules of rooms, matching, the cache and time-outs are the Cloud's own; this only carries its
// requests and messages, and moves its clock with real time.
//
// One thread, one poll loop. A connection that sends what does not decode (a frame of length 0
// or over the limit, an unknown kind, a field cut short or out of range, bytes left over) is
// closed, and the cloud sees its client's connection break, as it does when a client goes away.
// A connection that takes nothing in while more than MAX_UNSENT bytes wait for it is closed too.
class CloudServer {
public:
    static constexpr std::size_t MAX_UNSENT = 4 * 1024 * 1024;

    explicit CloudServer(Options options);
    ~CloudServer();
    CloudServer(const CloudServer&) = delete;
    CloudServer& operator=(const CloudServer&) = delete;

    // Listens on 127.0.0.1 at the port of the options (0: a free one); throws
    // std::runtime_error when it cannot.
    void bind();
    // "127.0.0.1:PORT", once bound.
    std::string address() const;
    int port() const { return port_; }

    // Waits up to `timeoutMs` for a connection, a request or room for output, serves what came
    // and moves the cloud's clock on to now.
    void runOnce(int timeoutMs);
    // Serves until `stop` is set (a signal handler may set it).
    void run(const std::atomic<bool>& stop);

    std::size_t connectionCount() const { return connections_.size(); }
    realtime::Cloud& cloud() { return *cloud_; }

private:
    struct Connection {
        int fd = -1;
        realtime::PeerId peer = 0;
        realtime::wire::FrameReader frames;
        std::string unsent;
        bool closing = false;
    };

    void accept();
    void read(int id, Connection& connection);
    void deliver();
    void flush(int id, Connection& connection);
    void drop(int id, Connection& connection, const std::string& why);
    void advanceClock();
    void log(const std::string& line) const;

    Options options_;
    std::shared_ptr<realtime::Cloud> cloud_;
    int listener_ = -1;
    int port_ = 0;
    int nextId_ = 1;
    std::map<int, Connection> connections_;
    std::chrono::steady_clock::time_point started_;
    std::int64_t advancedMs_ = 0;
};

}  // namespace cloudserver
