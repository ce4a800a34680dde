/*
 * Builds a RapidJSON document through a handler placed between the Reader and the Document.
 * Structure, strings and keys pass through unchanged, while numbers arrive as raw text and are
 * typed by exactJsonNumber. A handler call that returns false ends the parse with an error.
 */
#include "platform/engine/base/JsonDocument.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "platform/engine/base/JsonNumbers.h"

namespace engine {

namespace {

// Passes the parse on to the document, with each number read from its text.
class ExactNumbers : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ExactNumbers> {
public:
    explicit ExactNumbers(rapidjson::Document& document) : document_(document) {}

    bool Null() { return document_.Null(); }
    bool Bool(bool b) { return document_.Bool(b); }
    // Called for numbers because of kParseNumbersAsStringsFlag. For 1e999 it returns false, and
    // the parse ends with kParseErrorTermination.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        return exactJsonNumber(document_, text, length);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return document_.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return document_.Key(text, length, copy); }
    bool StartObject() { return document_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) { return document_.EndObject(members); }
    bool StartArray() { return document_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) { return document_.EndArray(elements); }

private:
    rapidjson::Document& document_;
};

}  // namespace

int parseJsonDocument(rapidjson::Document& document, const char* text, std::size_t length) {
    if (!text) return rapidjson::kParseErrorDocumentEmpty;
    rapidjson::ParseResult result;
    auto parse = [&](rapidjson::Document& target) {
        ExactNumbers numbers(target);
        // Bounded by length, so the text needs no terminating zero; the wrapper below skips a
        // UTF-8 byte order mark.
        rapidjson::MemoryStream bytes(text, length);
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(bytes);
        rapidjson::Reader reader;
        result = reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag>(input, numbers);
        return !result.IsError();
    };
    // Populate takes over the built root only when the callable returns true; result sits outside
    // the lambda so its code can still be returned.
    document.Populate(parse);
    return result.IsError() ? result.Code() : 0;
}

}  // namespace engine
