// Reading request members as the app writes them, and refusing what falls outside.
#include <gtest/gtest.h>

#include "server/game/Refusal.h"
#include "server/game/Request.h"

namespace gameserver {
namespace {

// Gives the refusal's message, or an empty text when f was accepted. Any other exception passes
// through and fails the test.
std::string refusalOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Refusal& r) {
        return r.what();
    }
    return "";
}

// An empty read means that the value must be refused. The accepted values all lie within -10 to
// 100, so the bounds do not interfere, while the long run of nines does not even fit in 64 bits.
TEST(Request, ANumberIsAJsonIntegerOrAWholeNumericText) {
    struct Case {
        const char* value;
        std::optional<std::int64_t> read;
    };
    const Case cases[] = {
        {"15", 15},       {"\"15\"", 15},
        {"\" 15 \"", 15}, {"\"-3\"", -3},
        {"\"+4\"", 4},    {"\"15abc\"", {}},
        {"\"\"", {}},     {"\"abc\"", {}},
        {"1.5", {}},      {"true", {}},
        {"null", {}},     {"[1]", {}},
        {"1e3", {}},      {"\"9999999999999999999\"", {}},
    };
    for (const Case& c : cases) {
        Request r(std::string(R"({"n":)") + c.value + "}");
        // The outcome is caught first and judged afterwards, so one call serves both kinds of
        // case. Reading the same member again below also shows that a read does not use it up.
        std::string refusal = refusalOf([&] { r.integer("n", -10, 100); });
        if (c.read) {
            EXPECT_EQ(r.integer("n", -10, 100), *c.read) << c.value;
        } else {
            EXPECT_EQ(refusal, msg::kFields) << c.value;
        }
    }
}

// 101 is one above the upper bound and "-11" one below the lower, so the bounds apply to numbers
// and to numeric texts alike.
TEST(Request, NumbersOutsideTheirBoundsAndMissingMembersAreRefused) {
    Request r(R"({"n":101,"m":"-11"})");
    EXPECT_EQ(refusalOf([&] { r.integer("n", -10, 100); }), msg::kFields);
    EXPECT_EQ(refusalOf([&] { r.integer("m", -10, 100); }), msg::kFields);
    EXPECT_EQ(refusalOf([&] { r.integer("absent", 0, 1); }), msg::kFields);
    // The optional read turns absence into an empty value where the plain read refuses.
    EXPECT_FALSE(r.optionalInteger("absent", 0, 1).has_value());
}

TEST(Request, TheFirstOfARepeatedMemberCounts) {
    Request r(R"({"accion":"login","nombre":"ana","nombre":"eva","accion":"otra"})");
    EXPECT_EQ(r.action(), "login");
    EXPECT_EQ(r.text("nombre", 13), "ana");
}

TEST(Request, TextsAreCheckedForKindLengthAndEncoding) {
    Request r("{\"ok\":\"ñandú\",\"num\":5,\"long\":\"abcdefghij\",\"ctl\":\"a\\u0001b\",\"bad\":\"a\xff\"}");
    EXPECT_EQ(r.text("ok", 10), "ñandú");
    EXPECT_EQ(characters("ñandú"), 5u);
    EXPECT_EQ(refusalOf([&] { r.text("num", 10); }), msg::kFields);
    EXPECT_EQ(refusalOf([&] { r.text("long", 9); }), msg::kFields);
    EXPECT_EQ(refusalOf([&] { r.text("ctl", 10); }), msg::kFields);
    // The request was built with this bad byte in it and its other members were read normally: the
    // encoding is checked when the member is read.
    EXPECT_EQ(refusalOf([&] { r.text("bad", 10); }), msg::kFields);  // not UTF-8
    // A missing action reads as an empty text and is no refusal.
    EXPECT_EQ(r.action(), "");
    // An escaped lone surrogate is no character: the body is not JSON.
    EXPECT_EQ(refusalOf([] { Request(R"({"a":"\ud800"})"); }), msg::kBadRequest);
}

TEST(Request, ArraysAreCheckedElementByElement) {
    // Numeric texts are allowed as elements too, so "2" reads as 2. One bad element refuses the
    // whole array, as does a fifth element when the limit is 4.
    Request r(R"({"p":[1,"2",3],"w":["casa","mesa"],"mixed":[1,"x"],"many":[1,2,3,4,5],"no":"1,2"})");
    EXPECT_EQ(r.integers("p", 4, 0, 10), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(r.texts("w", 4, 5), (std::vector<std::string>{"casa", "mesa"}));
    EXPECT_EQ(refusalOf([&] { r.integers("mixed", 4, 0, 10); }), msg::kFields);
    EXPECT_EQ(refusalOf([&] { r.integers("many", 4, 0, 10); }), msg::kFields);
    EXPECT_EQ(refusalOf([&] { r.integers("no", 4, 0, 10); }), msg::kFields);
}

TEST(Request, ABodyThatIsNotOneJsonObjectIsRefused) {
    // An empty body, other JSON values, a cut object, text after the object and a trailing comma
    // all fail in the constructor, before any member is asked for.
    for (const char* body : {"", "[1,2]", "\"texto\"", "{\"a\":1", "{\"a\":1} x", "{\"a\":1,}", "null"}) {
        EXPECT_EQ(refusalOf([&] { Request r(body); }), msg::kBadRequest) << body;
    }
    // Deep nesting is parsed without recursion, and refused only for not being what it should.
    std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // Built outside refusalOf, so a refusal while parsing would fail the test. The member is then
    // refused because its element is an array and not a number.
    Request r(deep);
    EXPECT_EQ(refusalOf([&] { r.integers("a", 4, 0, 1); }), msg::kFields);
}

}  // namespace
}  // namespace gameserver
