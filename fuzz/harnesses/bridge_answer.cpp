// The bridge's delivery of the Java side's answers, over any answer text, through the platform
// channel and the frame loop as the app receives them. Handlers are registered the ways the
// screens register them (with and without a target node, one that drops its own group, one that
// registers another while it runs) and read the value as the screens read theirs. An answer
// reaches exactly the first handler of its name, once, and an unreadable one reaches none.
#include <cstdint>
#include <string>

#include "core/bridge/JavaBridge.h"
#include "platform/bridge/Channel.h"
#include "platform/engine/base/Json.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"
#include "support/Harness.h"

namespace {

using engine::Value;

int calls = 0;
std::string lastSelector;

// What the screens do with an answer: read members of a map, walk lists of maps.
void readLikeAScreen(const Value& value) {
    const auto& map = value.asValueMap();
    for (const char* key : {"UID", "locale", "id", "name", "email", "resul", "idPartida", "mensaje"}) {
        auto found = map.find(key);
        if (found == map.end()) continue;
        found->second.asString();
        found->second.asInt();
        found->second.asBool();
    }
    auto friends = map.find("amigos");
    if (friends == map.end()) return;
    for (const Value& entry : friends->second.asValueVector()) {
        const auto& fields = entry.asValueMap();
        auto picture = fields.find("picture");
        if (picture != fields.end()) {
            auto data = picture->second.asValueMap().find("data");
            if (data != picture->second.asValueMap().end()) data->second.asValueMap().count("url");
        }
        auto name = fields.find("name");
        if (name != fields.end()) name->second.asString();
    }
}

JavaBridge::Handler counting(const char* selector) {
    return [selector](engine::Node*, const Value& value) {
        ++calls;
        lastSelector = selector;
        readLikeAScreen(value);
    };
}

engine::Node* screen() {
    static engine::Node* node = [] {
        auto* scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        auto* child = engine::Node::create();
        scene->addChild(child);
        return child;
    }();
    return node;
}

void registerHandlers() {
    JavaBridge::resetForTests();
    JavaBridge::addSelector("PantallaSplashSelectors", "getUID", counting("getUID"));
    JavaBridge::addSelector("PantallaBaseSelectors", "loginFBCompleto", counting("loginFBCompleto"), screen());
    JavaBridge::addSelector("invitablesFBSelectors", "invitablesFB", counting("invitablesFB"), screen());
    JavaBridge::addSelector(
        "PubliSelectors", "publicidadNoCargada",
        [](engine::Node* target, const Value& value) {
            counting("publicidadNoCargada")(target, value);
            JavaBridge::removeSelectorsInGroup("PubliSelectors");
        },
        screen());
    JavaBridge::addSelector("AlertarSelectors", "recibirNotificacion", [](engine::Node* target, const Value& value) {
        counting("recibirNotificacion")(target, value);
        JavaBridge::addSelector("AlertarSelectors", "recibirNotificacion", counting("recibirNotificacion"));
    });
    // A second entry of a name: never reached while the first is there.
    JavaBridge::addSelector("OtroGrupo", "getUID", counting("getUID again"));
}

// The selector an answer text names when the bridge can read it, or "".
std::string namedSelector(const std::string& text) {
    Value answer;
    if (!engine::valueFromJson(text, answer) || answer.getType() != Value::Type::MAP) return "";
    const auto& map = answer.asValueMap();
    auto name = map.find("calling_method_name");
    if (name == map.end() || name->second.getType() != Value::Type::STRING) return "";
    return name->second.asString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    screen();
    registerHandlers();
    calls = 0;
    lastSelector.clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    bridge::Channel::getInstance().postAnswer(text);
    engine::Director::getInstance().mainLoop(1.0f / 60);
    engine::Director::getInstance().mainLoop(1.0f / 60);

    const std::string selector = namedSelector(text);
    const bool known = selector == "getUID" || selector == "loginFBCompleto" || selector == "invitablesFB" ||
                       selector == "publicidadNoCargada" || selector == "recibirNotificacion";
    FUZZ_EXPECT(calls == (known ? 1 : 0));
    if (known) FUZZ_EXPECT(lastSelector == selector);
    return 0;
}
