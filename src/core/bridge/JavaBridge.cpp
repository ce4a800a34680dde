/*
 * Keeps one process-wide list of handlers and matches answers to it by selector name alone; the
 * group serves only for removal. The first send or registration hooks deliver() to the platform
 * channel. deliver() checks the text, drops entries whose node has gone, and runs the first match
 * directly or as an action on its node. Running a handler does not unregister it, so one that
 * stays keeps taking the answers meant for later entries of that name.
 */
#include "core/bridge/JavaBridge.h"

#include <algorithm>

#include "platform/bridge/Channel.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/base/Json.h"
#include "platform/engine/base/Log.h"

namespace {

constexpr const char* kName = "calling_method_name";
constexpr const char* kParams = "calling_method_params";

}  // namespace

// Built on first use, so it is ready whenever a caller registers. References to its elements die
// when an entry is added or erased.
std::vector<JavaBridge::Entry>& JavaBridge::list() {
    static std::vector<Entry> entries;
    return entries;
}

// Answers reach the system through the platform channel, which hands them over in the frame loop.
void JavaBridge::connect() {
    static bool connected = false;
    if (connected) return;
    connected = true;
    bridge::Channel::getInstance().setAnswerHandler([](const std::string& json) { deliver(json); });
}

void JavaBridge::send(const std::string& name, const engine::Value& params) {
    connect();
    // Both members are present even without parameters: send("getUID") carries that name and a
    // null value.
    engine::ValueMap message{{kName, engine::Value(name)}, {kParams, params}};
    bridge::Channel::getInstance().send(engine::valueToJson(engine::Value(std::move(message))));
}

void JavaBridge::addSelector(const std::string& group, const std::string& selector, Handler handler) {
    connect();
    list().push_back(Entry{group, selector, std::move(handler), false, {}});
}

void JavaBridge::addSelector(const std::string& group, const std::string& selector, Handler handler,
                             engine::Node* target) {
    // Refused rather than stored without a target, since the handler would then be run with a null
    // node.
    if (!target) {
        engine::log("JavaBridge: %s of %s registered without its target", selector.c_str(), group.c_str());
        return;
    }
    connect();
    list().push_back(Entry{group, selector, std::move(handler), true, engine::WeakRef<engine::Node>(target)});
}

// hasTarget separates an entry that never had a node, which stays, from one whose node has gone.
void JavaBridge::dropGoneTargets() {
    auto& entries = list();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const Entry& e) { return e.hasTarget && e.target.expired(); }),
                  entries.end());
}

void JavaBridge::removeSelectorsInGroup(const std::string& group) {
    auto& entries = list();
    entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.group == group; }),
                  entries.end());
}

void JavaBridge::removeSelectorsInGroup(const std::string& group, const engine::Node* target) {
    auto& entries = list();
    // Without the hasTarget test, a null argument would also match the entries registered without
    // a target.
    entries.erase(
        std::remove_if(entries.begin(), entries.end(),
                       [&](const Entry& e) { return e.group == group && e.hasTarget && e.target.get() == target; }),
        entries.end());
}

void JavaBridge::deliver(const std::string& json) {
    engine::Value answer;
    if (!engine::valueFromJson(json, answer) || answer.getType() != engine::Value::Type::MAP) {
        engine::log("JavaBridge: unreadable answer dropped");
        return;
    }
    const auto& map = answer.asValueMap();
    auto name = map.find(kName);
    if (name == map.end() || name->second.getType() != engine::Value::Type::STRING) {
        engine::log("JavaBridge: answer without a name dropped");
        return;
    }
    auto params = map.find(kParams);
    // An answer without parameters reaches the handler as a null value.
    const engine::Value value = params == map.end() ? engine::Value() : params->second;

    // Must come before the search: a gone screen's entry would be found first and hide a newer one
    // with the same selector.
    dropGoneTargets();
    auto& entries = list();
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&](const Entry& e) { return e.selector == name->second.asString(); });
    if (found == entries.end()) return;
    // The handler may remove its group (and so this entry) while it runs: work on copies.
    Handler handler = found->handler;
    if (!handler) return;
    if (!found->hasTarget) {
        handler(nullptr, value);
        return;
    }
    // The action can run after this call returns, so it holds its own copies and checks again that
    // the node is alive.
    engine::WeakRef<engine::Node> target = found->target;
    target->runAction(engine::CallFunc::create([handler, value, target] {
        if (engine::Node* node = target.get()) handler(node, value);
    }));
}

std::string JavaBridge::textoDe(const engine::Value& respuesta, const std::string& miembro) {
    if (respuesta.getType() != engine::Value::Type::MAP) return "";
    const auto& mapa = respuesta.asValueMap();
    auto encontrado = mapa.find(miembro);
    return encontrado == mapa.end() ? "" : encontrado->second.asString();
}

std::vector<JavaBridge::EntryInfo> JavaBridge::entries() {
    dropGoneTargets();
    std::vector<EntryInfo> info;
    for (const auto& e : list()) info.push_back(EntryInfo{e.group, e.selector, e.hasTarget, e.target.get()});
    return info;
}

// The channel stays hooked, as the flag in connect() is not reset.
void JavaBridge::resetForTests() {
    list().clear();
}
