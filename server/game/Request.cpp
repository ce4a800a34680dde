/*
 * Parses a request body once into a JSON document and hands out its members as checked integers,
 * texts and arrays. The constructor must succeed first; after that the readers are const lookups
 * on the same document and may run in any order. The single-value readers with a required member
 * wrap their optional twins, which do the checking, and add the refusal for an absent one. Results
 * are copies, so they outlive the Request.
 */
#include "server/game/Request.h"

#include "server/game/Refusal.h"

namespace gameserver {

namespace {

// The length of the UTF-8 sequence that starts at text[i], or 0 when it is not a valid one
// (overlong forms, surrogates and values beyond U+10FFFF are refused).
std::size_t sequenceLength(std::string_view text, std::size_t i) {
    // The cast matters where char is signed: a byte such as 0xC3 would otherwise be negative and
    // pass the ASCII test below.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    std::uint32_t point = 0;
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        point = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        point = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        point = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused here, before the loop reads its
    // continuation bytes.
    if (i + n > text.size()) return 0;
    // Each continuation byte adds six bits. For C3 A9 the lead gives 3, and 3 << 6 | 0x29 is 0xE9,
    // a valid two-byte value.
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        point = (point << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by n, the smallest value that needs n bytes. C0 AF decodes to 0x2F, below 0x80, so
    // it is refused as overlong.
    static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kLeast[n] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

// A byte that starts no valid sequence counts as one character, so the loop advances and ends on
// malformed input too.
std::size_t characters(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = sequenceLength(text, i);
        i += n ? n : 1;
        ++count;
    }
    return count;
}

// The control test may look at single bytes because i stands on the start of a sequence, and the
// bytes of longer sequences are 0x80 or above. An empty text is valid.
bool Request::validText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return false;
        std::size_t n = sequenceLength(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

Request::Request(std::string_view body) {
    // Parsed iteratively: a deeply nested body cannot overflow the stack. The pool allocator of
    // the document frees it without recursion as well.
    document_.Parse<rapidjson::kParseIterativeFlag>(body.data(), body.size());
    if (document_.HasParseError() || !document_.IsObject()) throw Refusal(msg::kBadRequest);
}

// FindMember needs an object, which the constructor has ensured. The pointer leads into document_
// and lives no longer than this Request.
const rapidjson::Value* Request::find(const char* name) const {
    auto it = document_.FindMember(name);  // the first member of that name
    return it == document_.MemberEnd() ? nullptr : &it->value;
}

std::string Request::action() const {
    const rapidjson::Value* v = find("accion");
    return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : std::string();
}

// A member whose value is null counts as present, yet the typed readers refuse it.
bool Request::has(const char* name) const {
    return find(name) != nullptr;
}

// A number written with a fraction or exponent, such as 5.0, is not an Int64 to RapidJSON and
// gives nullopt. The text " -42 " gives -42.
std::optional<std::int64_t> Request::readInteger(const rapidjson::Value& value) {
    if (value.IsInt64()) return value.GetInt64();
    if (!value.IsString()) return std::nullopt;
    // A text holding a whole decimal integer, blanks around it allowed.
    std::string_view s(value.GetString(), value.GetStringLength());
    std::size_t i = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (i < s.size() && blank(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::size_t digits = 0;
    std::int64_t result = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++digits) {
        // Eighteen digits stay below 10^18, so neither the multiplication nor the negation at the
        // end can overflow. Leading zeros count as digits.
        if (digits >= 18) return std::nullopt;  // far beyond every bound the server takes
        result = result * 10 + (s[i] - '0');
    }
    while (i < s.size() && blank(s[i])) ++i;
    // No digits covers "" and "-"; a position short of the end covers "12a" and "1 2".
    if (digits == 0 || i != s.size()) return std::nullopt;
    return negative ? -result : result;
}

std::int64_t Request::integer(const char* name, std::int64_t min, std::int64_t max) const {
    std::optional<std::int64_t> v = optionalInteger(name, min, max);
    if (!v) throw Refusal(msg::kFields);
    return *v;
}

// Absence gives nullopt, but a present member that is malformed or out of range throws, so a
// caller's default cannot hide a bad value.
std::optional<std::int64_t> Request::optionalInteger(const char* name, std::int64_t min, std::int64_t max) const {
    const rapidjson::Value* v = find(name);
    if (!v) return std::nullopt;
    std::optional<std::int64_t> n = readInteger(*v);
    if (!n || *n < min || *n > max) throw Refusal(msg::kFields);
    return n;
}

std::string Request::text(const char* name, std::size_t maxBytes) const {
    std::optional<std::string> v = optionalText(name, maxBytes);
    if (!v) throw Refusal(msg::kFields);
    return *v;
}

// The limit is in bytes, not characters: "ñ" uses two. It is tested before the text is copied.
std::optional<std::string> Request::optionalText(const char* name, std::size_t maxBytes) const {
    const rapidjson::Value* v = find(name);
    if (!v) return std::nullopt;
    if (!v->IsString() || v->GetStringLength() > maxBytes) throw Refusal(msg::kFields);
    std::string s(v->GetString(), v->GetStringLength());
    if (!validText(s)) throw Refusal(msg::kFields);
    return s;
}

std::vector<std::int64_t> Request::integers(const char* name, std::size_t maxCount, std::int64_t min,
                                            std::int64_t max) const {
    const rapidjson::Value* v = find(name);
    // The count is checked before the reserve, so the client's array cannot make it larger than
    // maxCount. An empty array is accepted.
    if (!v || !v->IsArray() || v->Size() > maxCount) throw Refusal(msg::kFields);
    std::vector<std::int64_t> out;
    out.reserve(v->Size());
    for (const rapidjson::Value& e : v->GetArray()) {
        std::optional<std::int64_t> n = readInteger(e);
        if (!n || *n < min || *n > max) throw Refusal(msg::kFields);
        out.push_back(*n);
    }
    return out;
}

// One unfit element refuses the whole list; nothing is skipped or shortened.
std::vector<std::string> Request::texts(const char* name, std::size_t maxCount, std::size_t maxBytes) const {
    const rapidjson::Value* v = find(name);
    if (!v || !v->IsArray() || v->Size() > maxCount) throw Refusal(msg::kFields);
    std::vector<std::string> out;
    out.reserve(v->Size());
    for (const rapidjson::Value& e : v->GetArray()) {
        if (!e.IsString() || e.GetStringLength() > maxBytes) throw Refusal(msg::kFields);
        std::string s(e.GetString(), e.GetStringLength());
        if (!validText(s)) throw Refusal(msg::kFields);
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace gameserver
