#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/engine/network/HttpClient.h"

namespace engine::network {

// The production transport: libcurl's multi interface on one background thread. Queued
// transfers run one at a time in order; immediate ones start at once beside them.
class CurlTransport : public HttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void start(const HttpRequest& request, bool immediate, std::function<void(TransferResult)> done) override;

    struct Job;

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::unique_ptr<Job>> queued_;
    std::deque<std::unique_ptr<Job>> immediate_;
    bool stopping_ = false;
    void* wakeHandle_ = nullptr;  // the multi handle, to interrupt its wait
    std::thread worker_;
};

}  // namespace engine::network
