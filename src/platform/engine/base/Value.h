#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

// The engine's variant value: null, bool, int, float, double, text, list or text-keyed map.
// Conversions between kinds never fail: a kind that cannot be read as another gives that
// kind's zero (0, false, "" or an empty container).
class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, FLOAT, DOUBLE, STRING, VECTOR, MAP };

    Value() = default;
    Value(bool v) : data_(v) {}
    Value(int v) : data_(v) {}
    Value(float v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(const char* v) : data_(std::string(v ? v : "")) {}
    Value(std::string v) : data_(std::move(v)) {}
    // A text made in place from its bytes.
    Value(const char* bytes, std::size_t length) : data_(std::in_place_type<std::string>, bytes, length) {}
    Value(ValueVector v) : data_(std::move(v)) {}
    Value(ValueMap v) : data_(std::move(v)) {}

    static const Value Null;

    Type getType() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return getType() == Type::NONE; }

    // A text gives its leading decimal number ("12ab" -> 12, " -4" -> -4, "ab" -> 0); a real
    // number is truncated; a bool gives 0 or 1.
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    // A text is false only when it is "", "0" or "false"; a number when it is zero.
    bool asBool() const;
    // Numbers and bools give their text; containers give "".
    std::string asString() const;

    // The container itself, or a shared empty one for other kinds.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    bool operator==(const Value& other) const { return data_ == other.data_; }
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    std::variant<std::monostate, bool, int, float, double, std::string, ValueVector, ValueMap> data_;
};

}  // namespace engine
