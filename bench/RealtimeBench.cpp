// A room's event round trip over the loopback interface: one player's move (event 4) reaches
// the other through torvi-cloud's server, which answers with a move of its own. Ours is the whole
// road (the clients' socket transports and encoding, the server's poll loop and the cloud's room
// rules); the floor is the same bytes carried the same way, client to a relay thread to the other
// client and back, by plain sockets, so that the ratio is what the real-time layers add to the
// network's own cost.
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "harness/Harness.h"
#include "platform/realtime/Client.h"
#include "platform/realtime/SocketTransport.h"
#include "platform/realtime/Wire.h"
#include "server/cloud/CloudServer.h"

namespace {

using realtime::Hashtable;
using realtime::Payload;

// A player that counts the events it hears.
class Counting : public realtime::Listener {
public:
    void customEventAction(int, int, const Payload&) override { ++heard; }
    void connectReturn(int code, const std::string&, const std::string&, const std::string&) override {
        connected = code == 0;
    }
    void joinRoomEventAction(int, const std::vector<int>& numbers, const realtime::Player&) override {
        members = static_cast<int>(numbers.size());
    }
    int heard = 0;
    int members = 0;
    bool connected = false;
};

const Hashtable& move() {
    static const Hashtable m{{4, engine::Value("GANADO=perro")}, {8, engine::Value(1350)}, {5, engine::Value(true)}};
    return m;
}

// The server in a thread of its own, and two players in one room.
struct Room {
    Room() {
        cloudserver::Options options;
        options.quiet = true;
        options.log = [](const std::string&) {};
        server = std::make_unique<cloudserver::CloudServer>(options);
        server->bind();
        serving = std::thread([this] { server->run(stop); });
        for (int i = 0; i < 2; ++i) {
            transports[i] = std::make_shared<realtime::SocketTransport>(server->address());
            clients[i] = std::make_unique<realtime::Client>(listeners[i], "bench", "1.0",
                                                            realtime::Client::PROTOCOL_TCP, false, 0, transports[i]);
            clients[i]->getLocalPlayer().setName(i == 0 ? "ana" : "leo");
            clients[i]->connect();
            until([&] { return listeners[i].connected; });
        }
        realtime::RoomOptions room;
        room.maxPlayers = 2;
        clients[0]->opCreateRoom("sala", room);
        until([&] { return listeners[0].members == 1; });
        clients[1]->opJoinRoom("sala");
        until([&] { return listeners[0].members == 2 && listeners[1].members == 2; });
    }
    ~Room() {
        for (auto& client : clients) client.reset();
        stop = true;
        serving.join();
    }

    template <class Done>
    void until(Done done) {
        for (int spins = 0; !done(); ++spins) {
            for (auto& client : clients)
                if (client) client->service();
            if (spins > 50000000) throw std::runtime_error("the room does not answer");
        }
    }

    // One move there and one back.
    void roundTrip() {
        const int a = listeners[0].heard, b = listeners[1].heard;
        clients[0]->opRaiseEvent(true, Payload(move()), 4);
        while (listeners[1].heard == b) clients[1]->service();
        clients[1]->opRaiseEvent(true, Payload(move()), 4);
        while (listeners[0].heard == a) clients[0]->service();
    }

    std::unique_ptr<cloudserver::CloudServer> server;
    std::atomic<bool> stop{false};
    std::thread serving;
    Counting listeners[2];
    std::shared_ptr<realtime::SocketTransport> transports[2];
    std::unique_ptr<realtime::Client> clients[2];
};

int loopbackListener(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0)
        throw std::runtime_error("no loopback socket");
    socklen_t size = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
    return fd;
}

int connectTo(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("no loopback connection");
    return fd;
}

void readAll(int fd, char* into, std::size_t count) {
    while (count > 0) {
        ssize_t n = ::recv(fd, into, count, 0);
        if (n <= 0) throw std::runtime_error("the relay went");
        into += n;
        count -= static_cast<std::size_t>(n);
    }
}

// The frame of the move, as the socket transport writes it.
std::string moveFrame() {
    realtime::protocol::RaiseEvent raise;
    raise.code = 4;
    raise.content = Payload(move());
    return *realtime::wire::encode(realtime::protocol::Request(raise));
}

// The floor: a relay thread that passes what one client writes to the other, in a poll loop as
// the server's, and the frame of the same move written and read by plain sockets.
struct Relay {
    Relay() : frame(moveFrame()) {
        int port = 0;
        int listener = loopbackListener(port);
        ends[0] = connectTo(port);
        ends[1] = connectTo(port);
        for (int i = 0; i < 2; ++i) {
            inner[i] = ::accept(listener, nullptr, nullptr);
            int one = 1;
            setsockopt(inner[i], IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        }
        ::close(listener);
        relaying = std::thread([this] {
            char buffer[4096];
            while (!stop) {
                pollfd p[2] = {{inner[0], POLLIN, 0}, {inner[1], POLLIN, 0}};
                if (::poll(p, 2, 50) <= 0) continue;
                for (int i = 0; i < 2; ++i) {
                    if (!(p[i].revents & POLLIN)) continue;
                    ssize_t n = ::recv(inner[i], buffer, sizeof buffer, 0);
                    if (n <= 0) return;
                    ::send(inner[1 - i], buffer, static_cast<std::size_t>(n), MSG_NOSIGNAL);
                }
            }
        });
    }
    ~Relay() {
        stop = true;
        relaying.join();
        for (int fd : {ends[0], ends[1], inner[0], inner[1]}) ::close(fd);
    }

    void roundTrip() {
        std::string into(frame.size(), '\0');
        ::send(ends[0], frame.data(), frame.size(), MSG_NOSIGNAL);
        readAll(ends[1], into.data(), into.size());
        ::send(ends[1], frame.data(), frame.size(), MSG_NOSIGNAL);
        readAll(ends[0], into.data(), into.size());
        bench::keep(into);
    }

    std::string frame;
    int ends[2] = {-1, -1};
    int inner[2] = {-1, -1};
    std::atomic<bool> stop{false};
    std::thread relaying;
};

Room& room() {
    static Room r;
    return r;
}

Relay& relay() {
    static Relay r;
    return r;
}

const bench::Registrar registrar([] {
    bench::Case c;
    c.name = "real time: a move there and back over loopback";
    c.setUp = [] {
        room();
        relay();
    };
    c.ours = [] { room().roundTrip(); };
    c.floor = [] { relay().roundTrip(); };
    c.goal = 1.5;
    bench::add(c);
});

}  // namespace
