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
    // The most a reply may hold: a transfer whose reply grows beyond it is given up (an address
    // from outside may name a stream that never ends).
    static constexpr std::size_t MAX_REPLY_BYTES = 8 * 1024 * 1024;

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
