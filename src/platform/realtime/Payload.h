#pragma once

#include "platform/engine/base/Value.h"
#include "platform/realtime/Hashtable.h"

namespace realtime {

// What one event carries. Clients send tables, but the service passes on whatever a sender
// put there, so a receiver must be ready for content that is not a table at all.
class Payload {
public:
    Payload() = default;
    Payload(Hashtable table) : isTable_(true), table_(std::move(table)) {}
    // Content that is not a table (a bare number, a text, nothing).
    static Payload ofValue(engine::Value value);

    bool isTable() const { return isTable_; }
    // The table, or an empty one when the content is something else.
    const Hashtable& table() const { return isTable_ ? table_ : empty(); }
    // The bare value of non-table content (null for a table).
    const engine::Value& value() const { return value_; }

    bool operator==(const Payload& other) const {
        return isTable_ == other.isTable_ && table_ == other.table_ && value_ == other.value_;
    }

private:
    static const Hashtable& empty();

    bool isTable_ = true;
    Hashtable table_;
    engine::Value value_;
};

}  // namespace realtime
