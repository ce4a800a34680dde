/*
 * Stands at the Java end of the bridge: it keeps each message sent over the channel, split into
 * name and parameters, and posts answers back through the same channel. One host is current at a
 * time, and installing another starts with an empty record.
 */
#include "support/TestJavaHost.h"

#include "platform/bridge/Channel.h"
#include "platform/engine/base/Json.h"

namespace torvi_test {

namespace {
std::shared_ptr<TestJavaHost>& installed() {
    static std::shared_ptr<TestJavaHost> host;
    return host;
}
}  // namespace

TestJavaHost& TestJavaHost::install() {
    // The static pointer shares ownership with the channel, so the returned reference holds until
    // the next install. Do not keep it beyond that.
    installed() = std::make_shared<TestJavaHost>();
    bridge::Channel::getInstance().setHost(installed());
    return *installed();
}

TestJavaHost& TestJavaHost::current() {
    if (!installed()) return install();
    return *installed();
}

std::string TestJavaHost::names() const {
    std::string all;
    for (const auto& m : messages_) all += (all.empty() ? "" : ", ") + m.name;
    return all;
}

void TestJavaHost::onMessage(const std::string& json, bridge::Channel&) {
    // Text that does not parse is still recorded, with its raw form and an empty name, so it
    // counts among the messages.
    Message message{json, "", engine::Value()};
    engine::Value parsed;
    if (engine::valueFromJson(json, parsed)) {
        const auto& map = parsed.asValueMap();
        if (auto name = map.find("calling_method_name"); name != map.end()) message.name = name->second.asString();
        if (auto params = map.find("calling_method_params"); params != map.end()) message.params = params->second;
    }
    messages_.push_back(std::move(message));
}

std::vector<TestJavaHost::Message> TestJavaHost::messagesNamed(const std::string& name) const {
    std::vector<Message> found;
    for (const auto& m : messages_) {
        if (m.name == name) found.push_back(m);
    }
    return found;
}

void TestJavaHost::answer(const std::string& selector, const engine::Value& params) {
    // Wraps the answer under the same two keys that onMessage reads.
    answerRaw(engine::valueToJson(engine::Value(
        engine::ValueMap{{"calling_method_name", engine::Value(selector)}, {"calling_method_params", params}})));
}

void TestJavaHost::answerRaw(const std::string& json) {
    bridge::Channel::getInstance().postAnswer(json);
}

}  // namespace torvi_test
