#pragma once

#include <rapidjson/rapidjson.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

// RapidJSON 1.1.0 reads reals badly: its quick mode misses the nearest double by a few units
// in the last place (so a value read, written and read again drifts), and its precise mode
// reads a zero with a large exponent ("0e103") as some other number. Readers of JSON parse
// with rapidjson::kParseNumbersAsStringsFlag and hand each number's text to exactJsonNumber,
// which passes it on to the document (or any handler) typed as RapidJSON types it: an int,
// unsigned or 64-bit integer when it is an integer that fits, otherwise the double nearest to
// its text. A real beyond the range of a double gives false, which stops the parse.
template <class Handler>
bool exactJsonNumber(Handler& handler, const char* text, rapidjson::SizeType length) {
    // The reader hands over a well-formed JSON number: -?digits[.digits][(e|E)[+|-]digits].
    const bool negative = length > 0 && text[0] == '-';
    bool integer = true;
    std::uint64_t magnitude = 0;
    for (rapidjson::SizeType i = negative ? 1 : 0; i < length && integer; ++i) {
        unsigned digit = static_cast<unsigned char>(text[i]) - '0';
        if (digit > 9 || magnitude > (UINT64_MAX - digit) / 10) {
            integer = false;  // a fraction, an exponent, or beyond 64 bits
        } else {
            magnitude = magnitude * 10 + digit;
        }
    }
    if (integer && !negative) {
        if (magnitude <= UINT32_MAX) return handler.Uint(static_cast<unsigned>(magnitude));
        return handler.Uint64(magnitude);
    }
    if (integer && magnitude <= 2147483648u)
        return handler.Int(static_cast<int>(-static_cast<std::int64_t>(magnitude)));
    if (integer && magnitude <= 9223372036854775808u)
        return handler.Int64(magnitude == 9223372036854775808u ? INT64_MIN : -static_cast<std::int64_t>(magnitude));
    double value = 0;
    auto [end, error] = std::from_chars(text, text + length, value);
    if (error == std::errc::result_out_of_range) {
        // Too small gives zero (of its sign), too large infinity.
        value = std::strtod(std::string(text, length).c_str(), nullptr);
    } else if (error != std::errc() || end != text + length) {
        return false;
    }
    return std::isfinite(value) && handler.Double(value);
}

}  // namespace engine
