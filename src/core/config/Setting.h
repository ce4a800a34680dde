#pragma once

#include <string>

// A named setting of the system with its compiled default (a server host, a web address, a
// key). It is read at every use, so that the host or a test can set another value first
// (engine::Settings).
class Setting {
public:
    constexpr Setting(const char* name, const char* defaultValue) : name_(name), default_(defaultValue) {}

    std::string get() const;
    operator std::string() const { return get(); }

    const char* name() const { return name_; }
    const char* defaultValue() const { return default_; }

private:
    const char* name_;
    const char* default_;
};
