/*
 * Pins down how a Value converts between kinds and how it travels through JSON text. Conversions
 * do not fail: what cannot be converted gives a zero or empty result. Parsing does report failure,
 * through its return value, and the tests check both what it accepts and what it leaves in the
 * output.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "platform/engine/base/Json.h"
#include "platform/engine/base/Value.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

TEST(Value, IntFromEveryKind) {
    // Text is read up to the first character that does not fit, so "12ab" gives 12 and "ab" gives
    // 0. Reals are cut towards zero, -3.9 to -3, and numbers too large for an int stop at INT_MAX.
    struct Case {
        Value value;
        int expected;
    } cases[] = {
        {Value(12), 12},
        {Value("12"), 12},
        {Value("12ab"), 12},
        {Value(" -4"), -4},
        {Value("+7x"), 7},
        {Value("ab"), 0},
        {Value(""), 0},
        {Value(), 0},
        {Value(3.5), 3},
        {Value(-3.9f), -3},
        {Value(true), 1},
        {Value(false), 0},
        {Value("99999999999"), INT_MAX},
        {Value(1e20), INT_MAX},
        {Value(ValueVector{Value(1)}), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.asInt(), c.expected) << engine::valueToJson(c.value);
}

TEST(Value, BoolAndTextConversions) {
    EXPECT_FALSE(Value("0").asBool());
    EXPECT_FALSE(Value("false").asBool());
    EXPECT_FALSE(Value("").asBool());
    EXPECT_TRUE(Value("true").asBool());
    // Text is not interpreted as a word: "no" counts as true because it is not one of the false
    // spellings above.
    EXPECT_TRUE(Value("no").asBool());
    EXPECT_EQ(Value(42).asString(), "42");
    EXPECT_EQ(Value(true).asString(), "true");
    EXPECT_EQ(Value(2.5).asString(), "2.5");
    EXPECT_EQ(Value(ValueMap{}).asString(), "");
    EXPECT_TRUE(Value(7).asValueMap().empty());
}

TEST(Json, RoundTripsEveryKind) {
    Value value(ValueMap{{"n", Value()},
                         {"b", Value(true)},
                         {"i", Value(-3)},
                         {"d", Value(0.25)},
                         {"s", Value("caf\xc3\xa9 \"q\" \\ \n")},
                         {"l", Value(ValueVector{Value(1), Value("x"), Value(ValueMap{{"k", Value(false)}})})}});
    std::string text = engine::valueToJson(value);
    Value back;
    ASSERT_TRUE(engine::valueFromJson(text, back)) << text;
    EXPECT_EQ(back, value);
}

TEST(Json, RejectsMalformedAndTooDeepTexts) {
    // Starts with a value so that the null check shows a failed parse clears the output.
    Value out(5);
    // A real beyond the range of a double is no number either.
    for (const char* text : {"", "{", "[1,]", "{\"a\":1} x", "nul", "{'a':1}", "1e400", "1.7976931348623159e308"}) {
        EXPECT_FALSE(engine::valueFromJson(text, out)) << text;
        EXPECT_TRUE(out.isNull());
    }
    // Nesting this deep must be refused, not followed until the stack runs out, while 100 levels
    // still have to parse.
    std::string deep(100000, '[');
    deep += std::string(100000, ']');
    EXPECT_FALSE(engine::valueFromJson(deep, out));
    std::string allowed(100, '[');
    allowed += std::string(100, ']');
    EXPECT_TRUE(engine::valueFromJson(allowed, out));
}

// A real is read as the double nearest to its text, as strtod reads it, so that writing it and
// reading it back gives the same value however often it goes round.
TEST(Json, ReadsRealsToTheNearestDoubleAndTheyGoRoundUnchanged) {
    // The list includes the largest and smallest doubles and zeros with large exponents. 1e-400 is
    // too small for a double and reads as zero, whereas 1e400 is rejected.
    for (const char* text :
         {"388e27", "0.1", "1.7976931348623157e308", "2.2250738585072014e-308", "5e-324",
          "123456789012345678901234567890", "-0.30000000000000004", "0e103", "-0E60", "0.0e50", "1e-400"}) {
        SCOPED_TRACE(text);
        Value read;
        ASSERT_TRUE(engine::valueFromJson(text, read));
        EXPECT_EQ(read.asDouble(), std::strtod(text, nullptr));
        Value again;
        ASSERT_TRUE(engine::valueFromJson(engine::valueToJson(read), again));
        EXPECT_EQ(again, read);
    }
}

TEST(Json, FirstMemberOfANameWinsAndBigNumbersBecomeReals) {
    Value out;
    ASSERT_TRUE(engine::valueFromJson(R"({"a":1,"a":2,"big":12345678901})", out));
    EXPECT_EQ(out.asValueMap().at("a").asInt(), 1);
    // 12345678901 exceeds the 32-bit maximum of 2147483647, so it is kept as a double and not
    // clamped.
    EXPECT_EQ(out.asValueMap().at("big").getType(), Value::Type::DOUBLE);
}
