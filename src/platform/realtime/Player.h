#pragma once

#include <string>

namespace realtime {

// One member of a room as a client sees it.
class Player {
public:
    Player() = default;
    Player(int number, std::string name, bool inactive = false)
        : number_(number), name_(std::move(name)), inactive_(inactive) {}
    virtual ~Player() = default;

    int getNumber() const { return number_; }
    const std::string& getName() const { return name_; }
    // A member who dropped out without leaving; it may come back.
    bool getIsInactive() const { return inactive_; }

protected:
    friend class Client;
    friend class Room;
    int number_ = -1;
    std::string name_;
    bool inactive_ = false;
};

}  // namespace realtime
