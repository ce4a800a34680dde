/*
 * Drives the static JavaBridge from both sides: messages it sends are read back from a test Java
 * host, and answers given through that host must reach the registered handlers. Most tests share
 * one path: register entries, answer, run frames, then read what the handlers stored in the
 * fixture. Frames have to run before the results are read, because an answer is only queued when
 * it arrives. Entries that target a node also need a booted scene, since their handler waits until
 * that node is in the running scene. The bridge's state is static, so the fixture resets it around
 * each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bridge/JavaBridge.h"
#include "platform/engine/base/Json.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "support/Frames.h"
#include "support/SceneDriver.h"
#include "support/TestJavaHost.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// Handlers registered by the tests capture this fixture or its members. The reset in TearDown
// therefore has to come while the object still exists, so that no entry is left pointing at a
// destroyed calls vector.
class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaBridge::resetForTests();
        host = &torvi_test::TestJavaHost::install();
    }
    void TearDown() override { JavaBridge::resetForTests(); }

    // Registers a handler that records the answers it gets under a label.
    void record(const std::string& group, const std::string& selector, const std::string& label) {
        // The label is captured by value because the entry outlives this call, while the parameter
        // is only a reference. No target is passed, so the handler does not depend on a scene.
        JavaBridge::addSelector(group, selector, [this, label](engine::Node*, const Value& v) {
            calls.push_back({label, v});
        });
    }

    torvi_test::TestJavaHost* host = nullptr;
    // One pair for each handler run, in the order the handlers ran; the size tells how many
    // answers were delivered in total.
    std::vector<std::pair<std::string, Value>> calls;
};

TEST_F(JavaBridgeTest, AMessageCrossesAsOneObjectWithTwoMembers) {
    JavaBridge::send("registrarGCM", Value(ValueMap{{"idUsuario", Value("7")}}));
    JavaBridge::send("quitarPublicidad");
    ASSERT_EQ(host->messages().size(), 2u);
    // The whole text is compared, so the order of the two members and the lack of spaces are fixed
    // too, not just the content.
    EXPECT_EQ(host->messages()[0].json,
              R"({"calling_method_name":"registrarGCM","calling_method_params":{"idUsuario":"7"}})");
    // A message sent without parameters still carries the second member, as null.
    EXPECT_EQ(host->messages()[1].json, R"({"calling_method_name":"quitarPublicidad","calling_method_params":null})");
}

TEST_F(JavaBridgeTest, TheFirstEntryOfASelectorGetsTheAnswerInTheFrameLoop) {
    // Three entries listen for the same selector in two groups. The group plays no part in
    // choosing who gets an answer: the entry registered first does, and the other two stay silent.
    record("PantallaSplashSelectors", "getUID", "first");
    record("OtroGrupo", "getUID", "other group");
    record("PantallaSplashSelectors", "getUID", "same group again");

    host->answer("getUID", Value(ValueMap{{"UID", Value("d1")}}));
    EXPECT_TRUE(calls.empty()) << "never inside the answer call";
    torvi_test::frames(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, "first");
    EXPECT_EQ(calls[0].second.asValueMap().at("UID").asString(), "d1");

    // Entries stay until their group is removed: a second answer runs the first entry again.
    host->answer("getUID", Value());
    torvi_test::frames(1);
    // Two in total means the second answer added one call; the entries behind the first one still
    // got nothing.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].first, "first");
    EXPECT_TRUE(calls[1].second.isNull());
}

TEST_F(JavaBridgeTest, RemovedGroupsAndUnknownSelectorsAreDropped) {
    record("A", "sel", "a");
    record("B", "sel", "b");
    record("A", "otro", "a2");
    // Takes out both entries of group A although their selectors differ, which leaves B as the
    // first and only entry for "sel".
    JavaBridge::removeSelectorsInGroup("A");
    ASSERT_EQ(JavaBridge::entries().size(), 1u);
    EXPECT_EQ(JavaBridge::entries()[0].group, "B");

    // Of these three answers only "sel" still has an entry. "otro" lost its entry with group A and
    // "nadie" never had one, so both vanish without a call.
    host->answer("sel", Value(1));
    host->answer("otro", Value(2));
    host->answer("nadie", Value(3));
    torvi_test::frames(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, "b");

    JavaBridge::removeSelectorsInGroup("B");
    host->answer("sel", Value(4));
    torvi_test::frames(1);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(JavaBridgeTest, AHandlerMayRemoveItsGroupAndRegisterAgain) {
    int runs = 0;
    // The handler removes the very entry it is running from and then still uses its captures, so
    // the bridge has to keep the running closure alive until it returns.
    JavaBridge::addSelector("G", "s", [&](engine::Node*, const Value&) {
        ++runs;
        JavaBridge::removeSelectorsInGroup("G");
        record("G", "s", "again");
    });
    // Both answers are queued before any frame runs. The entry is looked up when an answer is
    // delivered, not when it arrives: the first runs the original handler, and the second already
    // finds the one registered by it.
    host->answer("s", Value());
    host->answer("s", Value());
    torvi_test::frames(1);
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, "again");
}

TEST_F(JavaBridgeTest, ValuesCrossBothWaysUnchanged) {
    // Holds each kind of value the bridge carries, with a quote, a backslash and a two-byte UTF-8
    // letter to force escaping, and with empty containers that must not turn into null.
    const Value nested(ValueMap{
        {"texto", Value("a\"b\\c \xc3\xb1")},
        {"entero", Value(-12)},
        {"real", Value(2.5)},
        {"si", Value(true)},
        {"no", Value(false)},
        {"nulo", Value()},
        {"lista", Value(ValueVector{Value(1), Value("dos"), Value(ValueMap{{"x", Value(ValueVector{})}})})},
        {"mapa", Value(ValueMap{{"vacio", Value(ValueMap{})}})},
    });
    JavaBridge::send("mensaje", nested);
    EXPECT_EQ(host->messages().back().params, nested);

    record("G", "respuesta", "r");
    host->answer("respuesta", nested);
    torvi_test::frames(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].second, nested);
    // The number kinds have to survive the trip through JSON: -12 comes back as an integer and 2.5
    // as a double.
    EXPECT_EQ(calls[0].second.asValueMap().at("entero").getType(), Value::Type::INTEGER);
    EXPECT_EQ(calls[0].second.asValueMap().at("real").getType(), Value::Type::DOUBLE);
}

TEST_F(JavaBridgeTest, MalformedAnswersAreDroppedWithoutHarm) {
    record("G", "s", "ok");
    // A parser that recurses once per bracket without a depth limit would run out of stack on this
    // text.
    std::string deep(100000, '[');
    // In turn: a cut-off object, two texts that are not objects, a name that is not a string, a
    // missing name, and excessive nesting both at the top and inside the parameters.
    for (const std::string& raw : {std::string("{"), std::string("[]"), std::string("\"s\""),
                                   std::string(R"({"calling_method_name":5,"calling_method_params":1})"),
                                   std::string(R"({"calling_method_params":1})"), deep,
                                   std::string(R"({"calling_method_name":"s","calling_method_params":)") + deep}) {
        host->answerRaw(raw);
    }
    // Given after the malformed ones, so it also shows that they did not block the queue or remove
    // the entry for "s".
    host->answerRaw(R"({"calling_method_name":"s"})");
    torvi_test::frames(1);
    ASSERT_EQ(calls.size(), 1u) << "only the last, well-formed answer";
    EXPECT_TRUE(calls[0].second.isNull()) << "missing parameters read as null";
}

}  // namespace

// ---- entries with a target screen

namespace {

// A scene holding one layer, the "screen" that bridge entries target.
engine::Layer* showScreen() {
    // The layer belongs to the scene it is added to. Callers get a plain pointer, good only while
    // that scene keeps the layer.
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    torvi_test::boot(scene);
    return layer;
}

TEST_F(JavaBridgeTest, ATargetedHandlerRunsOnItsNodeWithinTheRunningScene) {
    engine::Layer* screen = showScreen();
    engine::Node* seen = nullptr;
    JavaBridge::addSelector(
        "PantallaBaseSelectors", "recibirNotificacion",
        [&](engine::Node* target, const Value& v) {
            seen = target;
            calls.push_back({"screen", v});
        },
        screen);
    ASSERT_EQ(JavaBridge::entries().size(), 1u);
    EXPECT_EQ(JavaBridge::entries()[0].target, screen);

    host->answer("recibirNotificacion", Value(ValueMap{{"ID_PARTIDA", Value("123")}}));
    // An entry with a target gets a second frame: the answer is handed over in the first, and the
    // handler runs afterwards as an action on its node.
    torvi_test::frames(2);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(seen, screen);
    EXPECT_EQ(calls[0].second.asValueMap().at("ID_PARTIDA").asString(), "123");
}

TEST_F(JavaBridgeTest, ANodeOutsideTheRunningSceneGetsItsAnswerOnlyOnceItIsShown) {
    showScreen();
    engine::Layer* waiting = engine::Layer::create();
    // The layer has no parent yet, so this reference keeps it alive through the frames that run
    // before it joins the scene.
    waiting->retain();
    JavaBridge::addSelector(
        "G", "s",
        [&](engine::Node*, const Value& v) {
            calls.push_back({"waiting", v});
        },
        waiting);
    host->answer("s", Value(5));
    // Several frames pass with the target off screen. The answer must neither run nor be lost,
    // since the same value 5 is expected further down.
    torvi_test::frames(3);
    EXPECT_TRUE(calls.empty());

    torvi_test::runningScene()->addChild(waiting);
    // The scene holds the layer from here on, so the test's own reference can go; releasing before
    // addChild would have destroyed it.
    waiting->release();
    torvi_test::frames(2);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].second.asInt(), 5);
}

TEST_F(JavaBridgeTest, EntriesOfAGoneScreenAreDroppedAndTheTargetlessOneStillRuns) {
    engine::Layer* splash = showScreen();
    record("PantallaSplashSelectors", "getUID", "device id");
    JavaBridge::addSelector(
        "PantallaBaseSelectors", "recibirNotificacion",
        [&](engine::Node*, const Value& v) {
            calls.push_back({"old screen", v});
        },
        splash);

    // The splash is replaced; the new screen registers in the same group.
    engine::Scene* next = engine::Scene::create();
    engine::Layer* screen = engine::Layer::create();
    next->addChild(screen);
    // The switch happens while frames run, so the new scene is checked and the new entry
    // registered only after them.
    engine::Director::getInstance().replaceScene(next);
    torvi_test::frames(3);
    EXPECT_EQ(torvi_test::runningScene(), next);
    JavaBridge::addSelector(
        "PantallaBaseSelectors", "recibirNotificacion",
        [&](engine::Node*, const Value& v) {
            calls.push_back({"new screen", v});
        },
        screen);

    // Entries keep their registration order: the getUID entry without a target comes first, then
    // the new screen's. The splash's entry went with its node, without any call to remove it.
    const auto entries = JavaBridge::entries();
    ASSERT_EQ(entries.size(), 2u) << "the gone screen's entry is dropped, by target";
    EXPECT_FALSE(entries[0].hasTarget);
    EXPECT_EQ(entries[1].target, screen);

    host->answer("getUID", Value(ValueMap{{"UID", Value("d9")}}));
    host->answer("recibirNotificacion", Value());
    torvi_test::frames(2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, "device id");
    EXPECT_EQ(calls[1].first, "new screen");
}

TEST_F(JavaBridgeTest, AScreenGoneBetweenAnswerAndActionNeverRuns) {
    engine::Layer* screen = showScreen();
    JavaBridge::addSelector(
        "G", "s",
        [&](engine::Node*, const Value& v) {
            calls.push_back({"gone", v});
        },
        screen);
    // The order matters: the answer is already waiting, with its entry still present, when the
    // scene is replaced.
    host->answer("s", Value());
    // The answer is handed over in the first frame's pump; the screen goes in that same frame.
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    torvi_test::frames(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(JavaBridge::entries().empty());
}

TEST_F(JavaBridgeTest, ARegistrationWithoutItsTargetIsRefused) {
    // An explicit null target is not the same as registering without one: nothing is stored, where
    // the overload without a target would have made an entry that always runs.
    JavaBridge::addSelector(
        "G", "s",
        [&](engine::Node*, const Value& v) {
            calls.push_back({"x", v});
        },
        static_cast<engine::Node*>(nullptr));
    EXPECT_TRUE(JavaBridge::entries().empty());
}

}  // namespace

namespace {

// A screen on its way out takes back its own entries of a group; a newer screen's entries in
// that group, and the same screen's entries of other groups, stay.
TEST_F(JavaBridgeTest, AScreenRemovesOnlyItsOwnEntriesOfAGroup) {
    // Both layers hang from the same scene, so each could receive an answer and only the removal
    // decides who does.
    engine::Layer* oldScreen = showScreen();
    engine::Layer* newScreen = engine::Layer::create();
    oldScreen->getParent()->addChild(newScreen);
    // The label is copied into the handler because the parameter ends with this call, long before
    // the answer comes.
    auto add = [&](const std::string& group, const std::string& label, engine::Node* target) {
        JavaBridge::addSelector(
            group, "sel",
            [this, label](engine::Node*, const Value& v) {
                calls.push_back({label, v});
            },
            target);
    };
    add("PubliSelectors", "old", oldScreen);
    add("PubliSelectors", "new", newScreen);
    add("RefrescarSelector", "old refresh", oldScreen);
    record("PubliSelectors", "sel", "no target");

    // An entry has to match both the group and the target to go, so one of the four is removed.
    // The entry without a target stays although its group matches.
    JavaBridge::removeSelectorsInGroup("PubliSelectors", oldScreen);

    const auto entries = JavaBridge::entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].target, newScreen);
    EXPECT_EQ(entries[1].group, "RefrescarSelector");
    EXPECT_FALSE(entries[2].hasTarget);
    host->answer("sel", Value(1));
    // All three remaining entries listen for "sel"; the one registered earliest, "new", takes the
    // answer.
    torvi_test::frames(2);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, "new");
}

TEST(JavaBridgeTexto, AnAnswerMemberReadsAsTextAndAnythingElseAsEmpty) {
    const Value respuesta(engine::ValueMap{{"texto", Value("123")},
                                           {"numero", Value(42)},
                                           {"verdad", Value(true)},
                                           {"lista", Value(engine::ValueVector{Value("a")})},
                                           {"nulo", Value()}});
    // Numbers and booleans are turned into text, while a list, a null and a member that does not
    // exist all give the empty string, so a caller cannot tell those three apart.
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"texto", "123"}, {"numero", "42"}, {"verdad", "true"}, {"lista", ""}, {"nulo", ""}, {"falta", ""}};
    for (const auto& [miembro, esperado] : casos)
        EXPECT_EQ(JavaBridge::textoDe(respuesta, miembro), esperado) << miembro;
    // An answer that is not a map has no members. Its own text is not returned, even when it
    // equals the requested name.
    EXPECT_EQ(JavaBridge::textoDe(Value("texto"), "texto"), "");
    EXPECT_EQ(JavaBridge::textoDe(Value(), "texto"), "");
}

}  // namespace
