// The engine's JSON reader over any text (it reads the Java side's answers and the key/value
// store's file). A text it accepts gives a value whose JSON reads back as the same value; a
// text it refuses leaves null.
#include <cstdint>
#include <string>

#include "platform/engine/base/Json.h"
#include "support/Harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Value value(1);
    if (!engine::valueFromJson(text, value)) {
        FUZZ_EXPECT(value.isNull());
        return 0;
    }
    const std::string written = engine::valueToJson(value);
    engine::Value again;
    FUZZ_EXPECT(engine::valueFromJson(written, again));
    FUZZ_EXPECT(again == value);
    FUZZ_EXPECT(engine::valueToJson(again) == written);
    return 0;
}
