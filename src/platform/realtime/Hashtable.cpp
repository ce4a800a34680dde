/*
 * Typed reads and the subset test all look keys up through find(), so a missing key reaches them
 * as a null pointer.
 */
#include "platform/realtime/Hashtable.h"

namespace realtime {

void Hashtable::merge(const Hashtable& other) {
    for (const auto& [key, value] : other.entries_) entries_[key] = value;
}

// The pointer refers into the map itself: it dangles once that entry is removed, and a later put()
// under the key changes what it shows.
const engine::Value* Hashtable::find(const Key& key) const {
    auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}

std::optional<int> Hashtable::getInt(const Key& key) const {
    const engine::Value* value = find(key);
    if (!value || value->getType() != engine::Value::Type::INTEGER) return std::nullopt;
    return value->asInt();
}

std::optional<std::string> Hashtable::getString(const Key& key) const {
    const engine::Value* value = find(key);
    if (!value || value->getType() != engine::Value::Type::STRING) return std::nullopt;
    return value->asString();
}

std::optional<bool> Hashtable::getBool(const Key& key) const {
    const engine::Value* value = find(key);
    if (!value || value->getType() != engine::Value::Type::BOOLEAN) return std::nullopt;
    return value->asBool();
}

bool Hashtable::containsAll(const Hashtable& other) const {
    // Extra keys here don't matter: {1: 5, 2: 7} contains {1: 5}, and an empty other table gives
    // true.
    for (const auto& [key, value] : other.entries_) {
        const engine::Value* mine = find(key);
        if (!mine || *mine != value) return false;
    }
    return true;
}

}  // namespace realtime
