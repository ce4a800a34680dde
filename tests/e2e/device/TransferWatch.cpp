#include "e2e/device/TransferWatch.h"

namespace torvi_e2e {

void TransferWatch::start(const engine::network::HttpRequest& request, bool immediate,
                          std::function<void(engine::network::TransferResult)> done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++running_;
    }
    inner_->start(request, immediate, [this, done = std::move(done)](engine::network::TransferResult result) {
        // The client holds the result before the transfer counts as finished, so a frame that
        // follows the wait delivers it.
        done(std::move(result));
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --running_;
        }
        idle_.notify_all();
    });
}

bool TransferWatch::waitUntilIdle(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    return idle_.wait_for(lock, limit, [this] { return running_ == 0; });
}

int TransferWatch::running() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return running_;
}

}  // namespace torvi_e2e
