/*
 * Keeps text settings in a map that is filled from a JSON file on first use and written back as a
 * whole by flush(). The path is worked out from the writable folder at each use, so after that
 * folder changes, reload() is needed to see the entries stored there. No lock guards the map.
 */
#include "platform/engine/io/UserDefault.h"

#include "platform/engine/base/Json.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/io/FileUtils.h"

namespace engine {

UserDefault& UserDefault::getInstance() {
    static UserDefault instance;
    return instance;
}

std::string UserDefault::getFilePath() const {
    return FileUtils::getInstance().getWritablePath() + kFileName;
}

void UserDefault::ensureLoaded() {
    if (loaded_) return;
    // Set before reading, so a missing or malformed store is tried once and then counts as empty
    // until reload().
    loaded_ = true;
    entries_.clear();
    std::string text = FileUtils::getInstance().getDataFromFile(getFilePath());
    if (text.empty()) return;
    Value stored;
    if (!valueFromJson(text, stored) || stored.getType() != Value::Type::MAP) {
        log("UserDefault: unreadable store %s", getFilePath().c_str());
        return;
    }
    for (const auto& [key, value] : stored.asValueMap()) {
        // Values of other types are skipped, and the next flush() therefore drops them from the
        // file.
        if (value.getType() == Value::Type::STRING) entries_[key] = value.asString();
    }
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    ensureLoaded();
    auto found = entries_.find(key);
    return found == entries_.end() ? defaultValue : found->second;
}

bool UserDefault::hasKey(const std::string& key) {
    ensureLoaded();
    return entries_.count(key) != 0;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    ensureLoaded();
    entries_[key] = value;
}

bool UserDefault::flush() {
    // Without this, a flush() before any other access would replace the stored entries with an
    // empty map.
    ensureLoaded();
    ValueMap map;
    for (const auto& [key, value] : entries_) map.emplace(key, Value(value));
    // Written beside the store and renamed over it, so a crash mid-write keeps the old file.
    return FileUtils::getInstance().writeDataToFileAtomically(valueToJson(Value(std::move(map))), getFilePath());
}

void UserDefault::clearAll() {
    entries_.clear();
    // The empty map now counts as the loaded state, so the next access does not read the file
    // again.
    loaded_ = true;
    FileUtils::getInstance().removeFile(getFilePath());
}

void UserDefault::reload() {
    // Loading clears the map first, so changes that were not flushed are lost.
    loaded_ = false;
    ensureLoaded();
}

}  // namespace engine
