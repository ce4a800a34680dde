#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Value.h"

// The system's bridge to the app's Java side: named messages out, named answers back. An
// answer goes to the first handler registered under its selector name, on the main thread
// inside the frame loop; handlers remove their own group when they run.
class JavaBridge {
public:
    JavaBridge() = delete;

    // A handler of the device-id kind, which touches no screen.
    using Handler = std::function<void(const engine::Value& value)>;

    // Sends a message with its parameter (null or a text-keyed map). Nothing comes back here.
    static void send(const std::string& name, const engine::Value& params = engine::Value::Null);

    // Appends a handler without a target screen: it runs whatever screen is showing.
    static void addSelector(const std::string& group, const std::string& selector, Handler handler);
    // Drops every handler of the group.
    static void removeSelectorsInGroup(const std::string& group);

    // Hands one answer text of the Java side ({"calling_method_name", "calling_method_params"})
    // to its handler. The frame loop calls it through the platform channel.
    static void deliver(const std::string& json);

    // The registered entries, in order, for inspection.
    struct EntryInfo {
        std::string group;
        std::string selector;
        bool hasTarget;
    };
    static std::vector<EntryInfo> entries();

    // Forgets every entry, for tests.
    static void resetForTests();

private:
    struct Entry {
        std::string group;
        std::string selector;
        Handler handler;
    };
    static std::vector<Entry>& list();
    static void connect();
};
