/*
 * Builds JSON in memory with a RapidJSON writer; the calls return the same object, so they can be
 * chained. Members go through field(), nullField() or a begin call with a key, while value() and
 * the plain beginObject() serve array elements and the root. The caller must close what it opens,
 * in order, before taking the text with str().
 */
#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace gameserver {

// Writes one compact JSON text, member by member: the replies and their game objects.
class Json {
public:
    Json() : writer_(buffer_) {}

    Json& beginObject() {
        writer_.StartObject();
        return *this;
    }
    Json& beginObject(std::string_view key) { return this->key(key).beginObject(); }
    Json& endObject() {
        writer_.EndObject();
        return *this;
    }
    Json& beginArray(std::string_view key) {
        this->key(key);
        writer_.StartArray();
        return *this;
    }
    Json& endArray() {
        writer_.EndArray();
        return *this;
    }

    Json& field(std::string_view key, std::string_view text) { return this->key(key).value(text); }
    // Without this overload a string literal would be ambiguous, as it converts equally well to a
    // string_view and to a std::string.
    Json& field(std::string_view key, const char* text) { return field(key, std::string_view(text)); }
    Json& field(std::string_view key, const std::string& text) { return field(key, std::string_view(text)); }
    Json& field(std::string_view key, std::int64_t number) { return this->key(key).value(number); }
    Json& field(std::string_view key, int number) { return field(key, static_cast<std::int64_t>(number)); }
    Json& nullField(std::string_view key) {
        this->key(key);
        writer_.Null();
        return *this;
    }

    Json& value(std::string_view text) {
        // The length is passed along, so the text needs no terminating zero.
        writer_.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
        return *this;
    }
    Json& value(std::int64_t number) {
        writer_.Int64(number);
        return *this;
    }

    std::string str() const { return std::string(buffer_.GetString(), buffer_.GetSize()); }

private:
    Json& key(std::string_view key) {
        writer_.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        return *this;
    }

    // Must be declared before writer_, which is constructed with a reference to it.
    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_;
};

}  // namespace gameserver
