// The property-list reader over any bytes: the stored pending move, the text tables and the
// sprite sheets are read with it. What it reads is a map that the writer can write and the
// reader read again.
#include <cstdint>
#include <string>

#include "platform/engine/io/FileUtils.h"
#include "support/Harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    engine::ValueMap map = engine::valueMapFromPlist(bytes);
    if (map.empty()) return 0;
    engine::valueMapFromPlist(engine::plistFromValueMap(map));
    return 0;
}
