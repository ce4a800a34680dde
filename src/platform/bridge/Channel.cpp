/*
 * Passes messages to the host on the caller's thread and hands answers over in the frame loop. The
 * host replies through postAnswer, and the pump registered by the constructor empties that queue
 * into the handler; answers that find no handler are dropped.
 */
#include "platform/bridge/Channel.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/base/LogMask.h"
#include "platform/engine/scene/Director.h"

namespace bridge {

Channel& Channel::getInstance() {
    static Channel instance;
    return instance;
}

Channel::Channel() {
    engine::Director::getInstance().addInboundPump([this] { deliverAnswers(); });
}

void Channel::setHost(std::shared_ptr<Host> host) {
    host_ = std::move(host);
}

void Channel::send(const std::string& json) {
    if (!host_) {
        engine::log("bridge: no host for %s", engine::maskSecrets(json).c_str());
        return;
    }
    host_->onMessage(json, *this);
}

void Channel::postAnswer(const std::string& json) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_.push_back(json);
}

void Channel::deliverAnswers() {
    std::vector<std::string> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapped out so that the handler runs without the lock. It may call send, and a host that
        // answers at once would then lock the same mutex in postAnswer.
        ready.swap(answers_);
    }
    for (const auto& answer : ready) {
        if (handler_) handler_(answer);
    }
}

}  // namespace bridge
