#pragma once

#include <map>
#include <string>

namespace engine {

// Named settings of the system (server hosts, web addresses, keys): each reader passes its
// compiled default, and the host or a test may set another value before it is read.
class Settings {
public:
    static std::string get(const std::string& name, const std::string& defaultValue);
    static void set(const std::string& name, const std::string& value);
    static void clear(const std::string& name);
    static void clearAll();

private:
    static std::map<std::string, std::string>& values();
};

}  // namespace engine
