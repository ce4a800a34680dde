#pragma once

#include <map>
#include <random>
#include <string>

namespace soak {

// The game server of a device: it answers every request of the app a few frames after it went
// out, with what the development server would say to the real-time screens (an empty games
// list, the words of "dame_palabra", an accepted anything else). Its words are common Spanish
// words the dictionary knows.
class GameServerStandIn {
public:
    explicit GameServerStandIn(unsigned seed) : random_(seed) {}

    // Answers the requests whose time has come; called after every frame.
    void answer();

    static const char* const kWords[];
    static const int kWordCount;
    static std::string wordFor(unsigned number);

private:
    std::string reply(const std::string& body);

    std::mt19937 random_;
    // Request index -> frames left before its answer.
    std::map<int, int> due_;
};

}  // namespace soak
