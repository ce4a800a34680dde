/*
 * Converts between Value trees and JSON text with two recursive walks. Writing streams a Value
 * through RapidJSON's Writer into a string buffer. Reading lets parseJsonDocument build a document
 * first, then copies that tree into Values. Both walks count depth from 0 at the root, but past
 * kMaxJsonDepth the writer puts null in place of the subtree, while the reader fails the whole
 * text.
 */
#include "platform/engine/base/Json.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <climits>
#include <cmath>

#include "platform/engine/base/JsonDocument.h"

namespace engine {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void write(const Value& value, Writer& writer, int depth) {
    if (depth > kMaxJsonDepth) {
        writer.Null();
        return;
    }
    switch (value.getType()) {
        case Value::Type::NONE:
            writer.Null();
            break;
        case Value::Type::BOOLEAN:
            writer.Bool(value.asBool());
            break;
        case Value::Type::INTEGER:
            writer.Int(value.asInt());
            break;
        case Value::Type::FLOAT:
        case Value::Type::DOUBLE: {
            double d = value.asDouble();
            // JSON has no NaN or infinity and the Writer refuses them by default, which would
            // leave a key or array slot without its value.
            if (std::isfinite(d))
                writer.Double(d);
            else
                writer.Null();
            break;
        }
        case Value::Type::STRING: {
            const std::string text = value.asString();
            // The explicit length keeps zero bytes inside the text.
            writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
            break;
        }
        case Value::Type::VECTOR:
            writer.StartArray();
            for (const auto& item : value.asValueVector()) write(item, writer, depth + 1);
            writer.EndArray();
            break;
        case Value::Type::MAP:
            writer.StartObject();
            for (const auto& [key, item] : value.asValueMap()) {
                writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
                write(item, writer, depth + 1);
            }
            writer.EndObject();
            break;
    }
}

bool read(const rapidjson::Value& json, Value& out, int depth) {
    if (depth > kMaxJsonDepth) return false;
    if (json.IsNull()) {
        out = Value();
    } else if (json.IsBool()) {
        out = Value(json.GetBool());
    } else if (json.IsInt()) {
        // Tested before IsNumber, which is true for ints as well. 3000000000 does not fit an int,
        // so it falls through and becomes a double.
        out = Value(json.GetInt());
    } else if (json.IsNumber()) {
        out = Value(json.GetDouble());
    } else if (json.IsString()) {
        out = Value(std::string(json.GetString(), json.GetStringLength()));
    } else if (json.IsArray()) {
        ValueVector items;
        items.reserve(json.Size());
        for (const auto& item : json.GetArray()) {
            // The element is created first and filled in place, so no finished subtree is copied.
            items.emplace_back();
            if (!read(item, items.back(), depth + 1)) return false;
        }
        out = Value(std::move(items));
    } else if (json.IsObject()) {
        ValueMap members;
        for (const auto& member : json.GetObject()) {
            std::string key(member.name.GetString(), member.name.GetStringLength());
            // The first member of a name wins, as in every other reader of outside JSON.
            if (members.count(key)) continue;
            // Skipped duplicates are not descended into, so one nested too deep does not fail the
            // read.
            if (!read(member.value, members[key], depth + 1)) return false;
        }
        out = Value(std::move(members));
    }
    return true;
}

}  // namespace

std::string valueToJson(const Value& value) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    write(value, writer, 0);
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool valueFromJson(const std::string& text, Value& out) {
    out = Value();
    rapidjson::Document document;
    if (parseJsonDocument(document, text.data(), text.size()) != 0) return false;
    // Read into a local, so a failure halfway down leaves no partial tree in out.
    Value result;
    if (!read(document, result, 0)) return false;
    out = std::move(result);
    return true;
}

}  // namespace engine
