/*
 * Turns scenario starts into names and back, and splits a tab-separated text into a map.
 */
#include "soak/Plan.h"

namespace soak {

const char* startName(Start start) {
    switch (start) {
        case Start::Random:
            return "random";
        case Start::Invitation:
            return "invitation";
        case Start::Rematch:
            return "rematch";
        case Start::Rounds:
            return "rounds";
        case Start::Board:
            return "board";
    }
    return "?";
}

std::optional<Start> startNamed(const std::string& name) {
    // Searching through startName() keeps both directions in agreement; an unknown name gives
    // nothing.
    for (Start start : kStarts)
        if (name == startName(start)) return start;
    return std::nullopt;
}

std::map<std::string, std::string> readPairs(const std::string& text) {
    std::map<std::string, std::string> pairs;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\t', from);
        if (end == std::string::npos) end = text.size();
        std::string pair = text.substr(from, end - from);
        auto equals = pair.find('=');
        // The first '=' splits, so "a=b=c" gives "a" the value "b=c". Pieces without one are
        // dropped, and a repeated key keeps its last value.
        if (equals != std::string::npos) pairs[pair.substr(0, equals)] = pair.substr(equals + 1);
        from = end + 1;
    }
    return pairs;
}

}  // namespace soak
