#pragma once

#include <map>
#include <string>

namespace engine {

// The engine's key/value settings store: one JSON file in the writable folder, so that keys
// and values may be any text. Changes stay in memory until flush().
class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.json";

    static UserDefault& getInstance();

    // The stored text of an existing key (even when it is ""), the default otherwise.
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    bool hasKey(const std::string& key);
    void setStringForKey(const std::string& key, const std::string& value);
    // Writes every entry to the file; false when the file cannot be written.
    bool flush();
    // Forgets every entry and removes the file.
    void clearAll();
    // Reads the store again from the file in the current writable folder.
    void reload();
    std::string getFilePath() const;

private:
    UserDefault() = default;
    void ensureLoaded();

    bool loaded_ = false;
    std::map<std::string, std::string> entries_;
};

}  // namespace engine
