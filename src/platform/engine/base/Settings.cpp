/*
 * Keeps all settings in one process-wide map, created on first use so that static initialisers can
 * use it too.
 */
#include "platform/engine/base/Settings.h"

namespace engine {

std::map<std::string, std::string>& Settings::values() {
    static std::map<std::string, std::string> stored;
    return stored;
}

std::string Settings::get(const std::string& name, const std::string& defaultValue) {
    // A miss does not store the default; a stored empty text counts as set.
    auto found = values().find(name);
    return found == values().end() ? defaultValue : found->second;
}

void Settings::set(const std::string& name, const std::string& value) {
    values()[name] = value;
}

void Settings::clear(const std::string& name) {
    values().erase(name);
}

void Settings::clearAll() {
    values().clear();
}

}  // namespace engine
