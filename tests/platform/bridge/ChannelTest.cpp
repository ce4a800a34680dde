/*
 * Checks both directions of the bridge: messages sent out to whichever host is installed, and
 * answers that come back through a queue emptied by the frame loop. The channel is a single shared
 * object, so a handler or host set by one test would still be there for the next. Handlers here
 * write to local variables of their test, which is why they are cleared before it ends.
 */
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
    // The handler notes the thread it runs on. The flag can only go from true to false, so one
    // call on another thread is enough to fail the test.
    bridge::Channel::getInstance().setAnswerHandler([&](const std::string& json) {
        received.push_back(json);
        allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
    });
    std::thread other([] { bridge::Channel::getInstance().postAnswer("{\"n\":1}"); });
    // Joining before the second answer is posted fixes the order: answer 1 is in the queue before
    // answer 2.
    other.join();
    bridge::Channel::getInstance().postAnswer("{\"n\":2}");
    // Posting alone must not call the handler, not even from the main thread. One frame then
    // delivers both answers.
    EXPECT_TRUE(received.empty());
    torvi_test::frames(1);
    EXPECT_EQ(received, (std::vector<std::string>{"{\"n\":1}", "{\"n\":2}"}));
    EXPECT_TRUE(allOnMain);
    bridge::Channel::getInstance().setAnswerHandler(nullptr);
}

TEST(BridgeChannel, TheTestHostRecordsMessages) {
    // The count of 1 below relies on the installed host starting with no recorded messages.
    auto& host = torvi_test::TestJavaHost::install();
    bridge::Channel::getInstance().send(R"({"calling_method_name":"vibrar","calling_method_params":null})");
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].name, "vibrar");
    EXPECT_TRUE(host.messages()[0].params.isNull());
}

TEST(BridgeChannel, TheDesktopHostLogsEveryMessageAndAnswersWhatAScreenWouldWaitFor) {
    auto host = std::make_shared<bridge::DesktopHost>("en_GB");
    bridge::Channel::getInstance().setHost(host);
    std::vector<engine::Value> answers;
    bridge::Channel::getInstance().setAnswerHandler([&](const std::string& json) {
        engine::Value v;
        engine::valueFromJson(json, v);
        answers.push_back(v);
    });
    // Having no friends is an object with an empty list under "amigos", not a null.
    const engine::Value noFriends(engine::ValueMap{{"amigos", engine::Value(engine::ValueVector{})}});
    const engine::Value device(
        engine::ValueMap{{"UID", engine::Value(host->deviceId())}, {"locale", engine::Value("en_GB")}});
    struct Case {
        const char* message;
        const char* selector;  // null: no answer
        engine::Value params;
    };
    // Requests that a screen waits on get an answer, if need be a failure such as loginFBError, so
    // the screen can go on. The last four expect none. An empty engine::Value stands for null
    // parameters.
    const std::vector<Case> cases = {
        {"getUID", "getUID", device},
        {"mirarNotificacion", "recibirNotificacion", engine::Value()},
        {"loginFB", "loginFBError", engine::Value()},
        {"compartirFBcaptura", "compartidoCorrecto", engine::Value()},
        {"amigosFB", "getAmigosFB", noFriends},
        {"invitablesFB", "invitablesFB", noFriends},
        {"sendRequestDialog", "peticionMandada", engine::Value()},
        {"mostrarPublicidadCompleta", "publicidadNoCargada", engine::Value()},
        {"cargarPublicidadCompleta", nullptr, {}},
        {"ponerPublicidad", nullptr, {}},
        {"registrarGCM", nullptr, {}},
        {"trackGoogleAnalytics", nullptr, {}},
    };
    // rfind with position 0 looks only at the beginning, so this checks the prefix.
    EXPECT_EQ(host->deviceId().rfind("desktop-", 0), 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Answers and log are both started afresh for each message, so the counts below belong to
        // this case alone.
        answers.clear();
        torvi_test::LogCapture log;
        bridge::Channel::getInstance().send(std::string(R"({"calling_method_name":")") + c.message +
                                            R"(","calling_method_params":null})");
        EXPECT_TRUE(answers.empty()) << "answers come in the frame loop";
        torvi_test::frames(1);
        // One line per message, whether or not an answer follows.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(c.message));
        if (!c.selector) {
            EXPECT_TRUE(answers.empty());
            continue;
        }
        ASSERT_EQ(answers.size(), 1u);
        const auto& answer = answers[0].asValueMap();
        EXPECT_EQ(answer.at("calling_method_name").asString(), c.selector);
        // Compared as JSON text, which covers nested maps and lists as well as null in one check.
        EXPECT_EQ(engine::valueToJson(answer.at("calling_method_params")), engine::valueToJson(c.params));
    }
    bridge::Channel::getInstance().setAnswerHandler(nullptr);
    bridge::Channel::getInstance().setHost(nullptr);
}

// Bridge messages can carry secrets (a social-network token, a password): the lines that print
// whole messages blank them as the server link's lines do.
TEST(BridgeChannel, LoggedMessagesHaveTheirSecretsBlanked) {
    // The last secret sits in a string that itself holds JSON, so blanking the outer members alone
    // would leave it readable.
    const std::string message =
        R"({"calling_method_name":"loginFB","calling_method_params":{"accessToken":"EAAB-secreto","pass":"p4ss",)"
        R"("contraseña":"c0ntra","datos":"{\"token\":\"tk-dentro\"}","nombre":"ana"}})";
    // A message is logged by different code with and without a host, and each way has its own
    // prefix, so both are run.
    for (bool withHost : {false, true}) {
        if (withHost) {
            bridge::Channel::getInstance().setHost(std::make_shared<bridge::DesktopHost>("es_ES"));
        } else {
            bridge::Channel::getInstance().setHost(nullptr);
        }
        // The capture begins after the host is set, so the single line expected is the one for the
        // message.
        torvi_test::LogCapture log;
        bridge::Channel::getInstance().send(message);
        ASSERT_EQ(log.lines().size(), 1u) << withHost;
        const std::string& line = log.lines()[0];
        EXPECT_NE(line.find(withHost ? "java side: " : "bridge: no host for "), std::string::npos) << line;
        // An ordinary member must stay readable; blanking the whole message would pass the search
        // for secrets but fail here.
        EXPECT_NE(line.find(R"("nombre":"ana")"), std::string::npos) << line;
        for (const char* secret : {"EAAB-secreto", "p4ss", "c0ntra", "tk-dentro"}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
    bridge::Channel::getInstance().setHost(nullptr);
}
