#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/engine/network/HttpClient.h"

namespace torvi_e2e {

// Wraps the HTTP transport of the app and counts the transfers it has not finished yet, queued
// ones included. The device waits for them before every frame, so that a reply of the real
// server reaches the app at the next frame, as the fake transport of the screen tests does:
// what the app does then depends on the frame clock only, never on how fast the server was.
class TransferWatch : public engine::network::HttpTransport {
public:
    explicit TransferWatch(std::shared_ptr<engine::network::HttpTransport> inner) : inner_(std::move(inner)) {}

    void start(const engine::network::HttpRequest& request, bool immediate,
               std::function<void(engine::network::TransferResult)> done) override;

    // Waits until every transfer started has finished; false when some are still running
    // after `limit`.
    bool waitUntilIdle(std::chrono::milliseconds limit);
    int running() const;

private:
    std::shared_ptr<engine::network::HttpTransport> inner_;
    mutable std::mutex mutex_;
    std::condition_variable idle_;
    int running_ = 0;
};

}  // namespace torvi_e2e
