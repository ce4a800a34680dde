#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/bridge/Host.h"

namespace bridge {

// The transport between the native side and the Java side: messages go out as JSON texts to
// the host; answers come back as JSON texts, are queued, and are handed to the system on the
// main thread by the frame loop, in the order they arrived.
class Channel {
public:
    static Channel& getInstance();

    void setHost(std::shared_ptr<Host> host);
    std::shared_ptr<Host> getHost() const { return host_; }

    // Sends one message text to the host (dropped, with a log line, when there is none).
    void send(const std::string& json);

    // Thread-safe: queues an answer text for the next frame.
    void postAnswer(const std::string& json);

    // Who receives the answers on the main thread (the system's own bridge code).
    using AnswerHandler = std::function<void(const std::string& json)>;
    void setAnswerHandler(AnswerHandler handler) { handler_ = std::move(handler); }

    // Delivers the queued answers; the frame loop calls it once per frame.
    void deliverAnswers();

private:
    Channel();

    std::shared_ptr<Host> host_;
    AnswerHandler handler_;
    std::mutex mutex_;
    std::vector<std::string> answers_;
};

}  // namespace bridge
