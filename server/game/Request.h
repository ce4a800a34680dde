#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gameserver {

// One request body, read as the client writes it: a JSON object whose members are looked up by
// exact name, the first of a repeated name counting; numbers come as JSON integers or as texts
// of a decimal integer. Every reader checks the kind and the bounds it is given and throws a
// Refusal ("error_campos") on a member that is missing or out of them.
class Request {
public:
    // Throws Refusal("error_peticion") when the body is not one JSON object.
    explicit Request(std::string_view body);

    std::string action() const;  // "accion"; "" when absent or not a text

    bool has(const char* name) const;

    // A number in [min, max].
    std::int64_t integer(const char* name, std::int64_t min, std::int64_t max) const;
    std::optional<std::int64_t> optionalInteger(const char* name, std::int64_t min, std::int64_t max) const;

    // A text of at most maxBytes bytes of valid UTF-8 without control characters.
    std::string text(const char* name, std::size_t maxBytes) const;
    std::optional<std::string> optionalText(const char* name, std::size_t maxBytes) const;

    // An array of at most maxCount numbers, each in [min, max].
    std::vector<std::int64_t> integers(const char* name, std::size_t maxCount, std::int64_t min,
                                       std::int64_t max) const;
    // An array of at most maxCount texts, each as text().
    std::vector<std::string> texts(const char* name, std::size_t maxCount, std::size_t maxBytes) const;

    // Helpers that read single JSON values by the same rules.
    static std::optional<std::int64_t> readInteger(const rapidjson::Value& value);
    static bool validText(std::string_view text);

private:
    const rapidjson::Value* find(const char* name) const;

    rapidjson::Document document_;
};

// Counts the characters (code points) of valid UTF-8 text.
std::size_t characters(std::string_view text);

}  // namespace gameserver
