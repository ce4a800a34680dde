/*
 * Reads the system time unless a fixed time has been set, which then holds until it is reset. The
 * local fields derive from the same source.
 */
#include "platform/engine/base/Clock.h"

namespace engine {

std::optional<std::time_t>& Clock::fixed() {
    static std::optional<std::time_t> value;
    return value;
}

std::time_t Clock::now() {
    return fixed() ? *fixed() : std::time(nullptr);
}

std::tm Clock::localNow() {
    std::time_t t = now();
    std::tm fields{};
    localtime_r(&t, &fields);
    return fields;
}

void Clock::setNow(std::time_t value) {
    fixed() = value;
}

void Clock::useSystemTime() {
    fixed().reset();
}

}  // namespace engine
