/*
 * Builds the non-table form of event content and supplies one shared empty table for references.
 */
#include "platform/realtime/Payload.h"

namespace realtime {

Payload Payload::ofValue(engine::Value value) {
    Payload payload;
    payload.isTable_ = false;
    payload.value_ = std::move(value);
    return payload;
}

const Hashtable& Payload::empty() {
    static const Hashtable table;
    return table;
}

}  // namespace realtime
