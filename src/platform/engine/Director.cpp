/*
 * Advances one frame per mainLoop call: it moves the clock, delivers HTTP responses, runs the
 * pumps in the order they were added and drains the autorelease pool last, so objects autoreleased
 * by those callbacks last until then.
 */
#include "platform/engine/Director.h"

#include <algorithm>

#include "platform/engine/HttpClient.h"
#include "platform/engine/Ref.h"

namespace engine {

Director& Director::getInstance() {
    static Director instance;
    return instance;
}

void Director::mainLoop(float dt) {
    if (dt < 0) dt = 0;
    totalTime_ += dt;
    ++frameCount_;

    network::HttpClient::getInstance().dispatchResponses();

    // A pump may add or remove pumps; run the ones present when the frame began.
    auto pumps = pumps_;
    for (auto& [id, pump] : pumps) {
        // Skips a pump that an earlier one removed during this frame; a pump added meanwhile first
        // runs in the next frame.
        if (std::any_of(pumps_.begin(), pumps_.end(), [id = id](const auto& p) { return p.first == id; })) pump();
    }

    AutoreleasePool::instance().drain();
}

int Director::addInboundPump(Pump pump) {
    int id = nextPumpId_++;
    pumps_.emplace_back(id, std::move(pump));
    return id;
}

void Director::removeInboundPump(int id) {
    pumps_.erase(std::remove_if(pumps_.begin(), pumps_.end(), [id](const auto& p) { return p.first == id; }),
                 pumps_.end());
}

void Director::resetForTests() {
    totalTime_ = 0;
    frameCount_ = 0;
}

}  // namespace engine
