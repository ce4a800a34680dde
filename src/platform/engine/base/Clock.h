#pragma once

#include <ctime>
#include <optional>

namespace engine {

// The calendar: the date and time of day that the system shows and compares. Frame time never
// comes from here; tests fix the calendar with setNow().
class Clock {
public:
    static std::time_t now();
    // The local calendar fields of now().
    static std::tm localNow();
    static void setNow(std::time_t fixed);
    static void useSystemTime();

private:
    static std::optional<std::time_t>& fixed();
};

}  // namespace engine
