/*
 * Reads a variant-held value as whichever type the caller asks for. The scalar readers switch on
 * the stored type and give zero, false or an empty text for null, lists and maps. Conversions to
 * int saturate instead of overflowing. The container accessors come in pairs: the const one leaves
 * the value as it is, the other may replace its content.
 */
#include "platform/engine/base/Value.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace engine {

const Value Value::Null;

namespace {

// The leading decimal number of a text, as the C library reads it: blanks, an optional sign,
// digits; saturated at the limits of int.
long long leadingInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Stops before long long can overflow. The limit is one above INT_MAX so that
        // "-2147483648" is read whole; "99999999999" breaks off at 9999999999 and is clamped to
        // INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    value = negative ? -value : value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return value;
}

// Converting an out-of-range double to int is undefined, so the limits are checked before the
// cast. NaN fails both comparisons and needs its own test. The cast drops the fraction: -2.9 gives
// -2.
int truncateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// Gives the fewest digits that read back as the same T. Keeping float as float matters: 0.1f gives
// "0.1", but widened to double it would give "0.10000000149011612".
template <typename T>
std::string shortestText(T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

int Value::asInt() const {
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(data_) ? 1 : 0;
        case Type::INTEGER:
            return std::get<int>(data_);
        case Type::FLOAT:
            return truncateToInt(std::get<float>(data_));
        case Type::DOUBLE:
            return truncateToInt(std::get<double>(data_));
        case Type::STRING:
            // Only leading digits count: "12abc" gives 12, "abc" 0, and "1e3" 1, although asDouble
            // reads that last text as 1000.
            return static_cast<int>(leadingInteger(std::get<std::string>(data_)));
        default:
            return 0;
    }
}

double Value::asDouble() const {
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(data_) ? 1.0 : 0.0;
        case Type::INTEGER:
            return std::get<int>(data_);
        case Type::FLOAT:
            return std::get<float>(data_);
        case Type::DOUBLE:
            return std::get<double>(data_);
        case Type::STRING:
            return std::strtod(std::get<std::string>(data_).c_str(), nullptr);
        default:
            return 0.0;
    }
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

bool Value::asBool() const {
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(data_);
        case Type::INTEGER:
            return std::get<int>(data_) != 0;
        case Type::FLOAT:
            return std::get<float>(data_) != 0.0f;
        case Type::DOUBLE:
            return std::get<double>(data_) != 0.0;
        case Type::STRING: {
            const auto& text = std::get<std::string>(data_);
            // The comparison is exact, so "False", "0.0" and "no" are all true, even where asInt
            // gives 0.
            return !(text.empty() || text == "0" || text == "false");
        }
        default:
            return false;
    }
}

std::string Value::asString() const {
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(data_) ? "true" : "false";
        case Type::INTEGER:
            return std::to_string(std::get<int>(data_));
        case Type::FLOAT:
            return shortestText(std::get<float>(data_));
        case Type::DOUBLE:
            return shortestText(std::get<double>(data_));
        case Type::STRING:
            return std::get<std::string>(data_);
        default:
            return "";
    }
}

// Another type yields a shared empty list, so the returned reference is valid either way and the
// value stays unchanged.
const ValueVector& Value::asValueVector() const {
    static const ValueVector empty;
    if (auto* v = std::get_if<ValueVector>(&data_)) return *v;
    return empty;
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap empty;
    if (auto* m = std::get_if<ValueMap>(&data_)) return *m;
    return empty;
}

// Calling this on a value of another type discards what it held and turns it into an empty list,
// even if the caller only reads. Use a const Value to look without changing it.
ValueVector& Value::asValueVector() {
    if (!std::holds_alternative<ValueVector>(data_)) data_ = ValueVector{};
    return std::get<ValueVector>(data_);
}

ValueMap& Value::asValueMap() {
    if (!std::holds_alternative<ValueMap>(data_)) data_ = ValueMap{};
    return std::get<ValueMap>(data_);
}

}  // namespace engine
