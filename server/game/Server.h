#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "server/game/Options.h"

namespace gameserver {

// The game server without its transport: one request body in, one reply body out. Every action
// runs in one transaction of the store; a refused or failed action changes nothing and gets
// {"correcto":"false","mensaje":...}. Safe to call from several threads (actions run one at a
// time).
class Server {
public:
    // Opens the store and reads the words; throws std::runtime_error when either fails.
    explicit Server(Options options);
    ~Server();

    std::string handle(std::string_view body);

    const Options& options() const;
    void log(const std::string& line) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gameserver
