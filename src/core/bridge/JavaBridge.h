#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/base/Liveness.h"
#include "platform/engine/base/Value.h"
#include "platform/engine/scene/Node.h"

// The system's bridge to the app's Java side: named messages out, named answers back. An
// answer goes to the first handler registered under its selector name, on the main thread
// inside the frame loop; handlers remove their own group when they run.
class JavaBridge {
public:
    JavaBridge() = delete;

    // Runs with the entry's target node (null for an entry without one) and the answer's value.
    using Handler = std::function<void(engine::Node* target, const engine::Value& value)>;

    // Sends a message with its parameter (null or a text-keyed map). Nothing comes back here.
    static void send(const std::string& name, const engine::Value& params = engine::Value::Null);

    // Appends a handler that runs as an action on its target node, so only while the node is
    // part of the running scene. The entry does not own the target: once the node is gone the
    // entry is dropped, while other entries of its group stay.
    static void addSelector(const std::string& group, const std::string& selector, Handler handler,
                            engine::Node* target);
    // Appends a handler without a target screen, for answers that touch no screen (the device
    // id): it runs whatever screen is showing.
    static void addSelector(const std::string& group, const std::string& selector, Handler handler);
    // Drops every handler of the group.
    static void removeSelectorsInGroup(const std::string& group);
    // Drops the handlers of the group that target that node, and no other: a screen that goes
    // takes back its own entries, while a newer screen's entries in the same group stay.
    static void removeSelectorsInGroup(const std::string& group, const engine::Node* target);

    // Hands one answer text of the Java side ({"calling_method_name", "calling_method_params"})
    // to its handler. The frame loop calls it through the platform channel.
    static void deliver(const std::string& json);

    // A member of an answer map read as text: a number or a bool as its text, "" when the
    // answer is no map, lacks the member or holds a list or a map there.
    static std::string textoDe(const engine::Value& respuesta, const std::string& miembro);

    // The registered entries, in order, for inspection.
    struct EntryInfo {
        std::string group;
        std::string selector;
        bool hasTarget;
        engine::Node* target;  // null for an entry without one
    };
    static std::vector<EntryInfo> entries();

    // Forgets every entry, for tests.
    static void resetForTests();

private:
    struct Entry {
        std::string group;
        std::string selector;
        Handler handler;
        bool hasTarget = false;
        engine::WeakRef<engine::Node> target;
    };
    static std::vector<Entry>& list();
    static void connect();
    // Drops the entries whose target node has gone.
    static void dropGoneTargets();
};
