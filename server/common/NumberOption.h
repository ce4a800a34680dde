#pragma once

#include <charconv>
#include <string>

namespace servercommon {

// Reads the value of a numeric command-line option: the whole text must be a number of T within
// [min, max]. Leaves `out` as it was and returns false otherwise.
template <typename T>
bool numberOption(const std::string& text, T& out, T min, T max) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
}

}  // namespace servercommon
