#pragma once

#include <memory>
#include <string>
#include <thread>

#include "server/game/Options.h"

namespace httplib {
class Server;
}

namespace gameserver {

class Server;

// The game server's HTTP side: POSTs to "/peticion.php" on the loopback interface, the raw body
// handed to the server whatever its content type, the reply sent back as JSON.
class HttpServer {
public:
    static constexpr const char* kPath = "/peticion.php";

    explicit HttpServer(Server& server);
    ~HttpServer();

    // Listens on 127.0.0.1:port (0: a free port) and returns the port; throws on failure.
    int bind(int port);
    void run();   // serves until stop()
    void stop();  // from any thread
    bool running() const;
    std::string url() const;

private:
    Server& server_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
};

// A whole server on a thread of its own, for tests and tools: started on a free port by the
// constructor, stopped by the destructor.
class LocalServer {
public:
    explicit LocalServer(Options options);
    ~LocalServer();

    std::string url() const { return http_->url(); }
    int port() const;
    Server& server() { return *server_; }

private:
    std::unique_ptr<Server> server_;
    std::unique_ptr<HttpServer> http_;
    std::thread thread_;
};

}  // namespace gameserver
