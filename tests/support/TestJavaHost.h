#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/bridge/Host.h"
#include "platform/engine/base/Value.h"

namespace torvi_test {

// The Java side of the tests: records every message and answers when the test says so.
class TestJavaHost : public bridge::Host {
public:
    struct Message {
        std::string json;
        std::string name;      // "calling_method_name"
        engine::Value params;  // "calling_method_params"
    };

    // Puts a new host on the bridge channel and returns it; current() is the one put there last.
    static TestJavaHost& install();
    static TestJavaHost& current();

    void onMessage(const std::string& json, bridge::Channel& channel) override;

    const std::vector<Message>& messages() const { return messages_; }
    std::vector<Message> messagesNamed(const std::string& name) const;
    // The names of the messages sent, in order, comma-separated (for failure messages).
    std::string names() const;
    // Queues an answer for the next frame, in the crossing form of the Java side.
    void answer(const std::string& selector, const engine::Value& params);
    // Queues a raw answer text, for malformed answers.
    void answerRaw(const std::string& json);

private:
    std::vector<Message> messages_;
};

}  // namespace torvi_test
