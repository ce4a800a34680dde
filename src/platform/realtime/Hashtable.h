#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "platform/engine/base/Value.h"

namespace realtime {

// A table of typed values under int or text keys: the content of game events (int keys) and
// the properties of rooms (text keys). A typed read of a key that holds another kind gives no
// value, so a reader can tell a missing or mistyped key from a real zero.
class Hashtable {
public:
    using Key = std::variant<int, std::string>;
    using Entries = std::map<Key, engine::Value>;

    Hashtable() = default;
    Hashtable(std::initializer_list<std::pair<const Key, engine::Value>> entries) : entries_(entries) {}

    void put(Key key, engine::Value value) { entries_[std::move(key)] = std::move(value); }
    void remove(const Key& key) { entries_.erase(key); }
    // Puts every entry of the other table, replacing values under the same keys.
    void merge(const Hashtable& other);

    bool contains(const Key& key) const { return entries_.count(key) != 0; }
    const engine::Value* find(const Key& key) const;
    std::optional<int> getInt(const Key& key) const;
    std::optional<std::string> getString(const Key& key) const;
    std::optional<bool> getBool(const Key& key) const;

    // Whether every entry of the other table is here with an equal value of the same kind.
    bool containsAll(const Hashtable& other) const;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const Entries& entries() const { return entries_; }

    bool operator==(const Hashtable& other) const { return entries_ == other.entries_; }
    bool operator!=(const Hashtable& other) const { return !(*this == other); }

private:
    Entries entries_;
};

}  // namespace realtime
