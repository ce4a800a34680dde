#pragma once

#include <string>

#include "platform/engine/base/Value.h"

namespace engine {

// Compact JSON text of a value: maps become objects, lists arrays, texts strings, ints and
// reals numbers, bools true/false, null null. A real that is not finite is written as null.
std::string valueToJson(const Value& value);

// Reads a JSON text into a value. The parse is iterative, so nesting cannot overflow the stack;
// a document nested deeper than kMaxJsonDepth, or any malformed text, gives false and leaves
// out as null. Integers that fit an int become ints, other numbers doubles (the nearest double
// to the text).
bool valueFromJson(const std::string& text, Value& out);

inline constexpr int kMaxJsonDepth = 256;

}  // namespace engine
