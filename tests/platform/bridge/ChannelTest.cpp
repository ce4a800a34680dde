#include <gtest/gtest.h>

#include <thread>

#include "platform/bridge/Channel.h"
#include "platform/bridge/DesktopHost.h"
#include "platform/engine/base/Json.h"
#include "support/Frames.h"
#include "support/LogCapture.h"
#include "support/TestJavaHost.h"

TEST(BridgeChannel, AnswersFromAnyThreadArriveInOrderInsideTheFrameLoop) {
    std::vector<std::string> received;
    std::thread::id mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    bridge::Channel::getInstance().setAnswerHandler([&](const std::string& json) {
        received.push_back(json);
        allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
    });
    std::thread other([] { bridge::Channel::getInstance().postAnswer("{\"n\":1}"); });
    other.join();
    bridge::Channel::getInstance().postAnswer("{\"n\":2}");
    EXPECT_TRUE(received.empty());
    torvi_test::frames(1);
    EXPECT_EQ(received, (std::vector<std::string>{"{\"n\":1}", "{\"n\":2}"}));
    EXPECT_TRUE(allOnMain);
    bridge::Channel::getInstance().setAnswerHandler(nullptr);
}

TEST(BridgeChannel, TheTestHostRecordsMessages) {
    auto& host = torvi_test::TestJavaHost::install();
    bridge::Channel::getInstance().send(R"({"calling_method_name":"vibrar","calling_method_params":null})");
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].name, "vibrar");
    EXPECT_TRUE(host.messages()[0].params.isNull());
}

TEST(BridgeChannel, TheDesktopHostAnswersTheDeviceIdAndLogsTheRest) {
    auto host = std::make_shared<bridge::DesktopHost>("es_ES");
    bridge::Channel::getInstance().setHost(host);
    std::vector<engine::Value> answers;
    bridge::Channel::getInstance().setAnswerHandler([&](const std::string& json) {
        engine::Value v;
        engine::valueFromJson(json, v);
        answers.push_back(v);
    });
    torvi_test::LogCapture log;
    bridge::Channel::getInstance().send(R"({"calling_method_name":"getUID","calling_method_params":null})");
    bridge::Channel::getInstance().send(R"({"calling_method_name":"ponerPublicidad","calling_method_params":null})");
    torvi_test::frames(1);
    ASSERT_EQ(answers.size(), 1u);
    const auto& answer = answers[0].asValueMap();
    EXPECT_EQ(answer.at("calling_method_name").asString(), "getUID");
    const auto& params = answer.at("calling_method_params").asValueMap();
    EXPECT_EQ(params.at("locale").asString(), "es_ES");
    EXPECT_EQ(params.at("UID").asString(), host->deviceId());
    EXPECT_TRUE(log.contains("ponerPublicidad"));
    bridge::Channel::getInstance().setAnswerHandler(nullptr);
}

// Bridge messages can carry secrets (a social-network token, a password): the lines that print
// whole messages blank them as the server link's lines do.
TEST(BridgeChannel, LoggedMessagesHaveTheirSecretsBlanked) {
    const std::string message =
        R"({"calling_method_name":"loginFB","calling_method_params":{"accessToken":"EAAB-secreto","pass":"p4ss",)"
        R"("contraseña":"c0ntra","datos":"{\"token\":\"tk-dentro\"}","nombre":"ana"}})";
    for (bool withHost : {false, true}) {
        if (withHost) {
            bridge::Channel::getInstance().setHost(std::make_shared<bridge::DesktopHost>("es_ES"));
        } else {
            bridge::Channel::getInstance().setHost(nullptr);
        }
        torvi_test::LogCapture log;
        bridge::Channel::getInstance().send(message);
        ASSERT_EQ(log.lines().size(), 1u) << withHost;
        const std::string& line = log.lines()[0];
        EXPECT_NE(line.find(withHost ? "java side: " : "bridge: no host for "), std::string::npos) << line;
        EXPECT_NE(line.find(R"("nombre":"ana")"), std::string::npos) << line;
        for (const char* secret : {"EAAB-secreto", "p4ss", "c0ntra", "tk-dentro"}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
    bridge::Channel::getInstance().setHost(nullptr);
}
