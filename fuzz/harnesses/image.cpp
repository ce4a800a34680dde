// The picture decoder over any bytes (remote profile pictures and the picture cache reach it):
// PNG or JPEG, or refused. A decoded picture has a size and exactly its pixels.
#include "platform/engine/io/Image.h"

#include <cstdint>

#include "support/Harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    engine::Image image;
    if (!image.initWithImageData(data, size)) {
        FUZZ_EXPECT(image.isEmpty() && image.getWidth() == 0 && image.getHeight() == 0);
        return 0;
    }
    FUZZ_EXPECT(image.getWidth() > 0 && image.getHeight() > 0);
    FUZZ_EXPECT(image.getData().size() == static_cast<std::size_t>(image.getWidth()) * image.getHeight() * 4);
    return 0;
}
