// The local store's cipher over any stored text (the key/value file is outside the app's hands
// between runs): base64, then XXTEA with its length word. Any text deciphers or gives "", and
// every text the store writes, and every base64 text of any bytes, reads back as it was.
#include <cstdint>
#include <string>

#include "core/store/Cifrado.h"
#include "core/store/Xxtea.h"
#include "platform/engine/base/Base64.h"
#include "support/Harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    const std::string text(reinterpret_cast<const char*>(data), size);

    Cifrado::desencriptar(text);
    Xxtea::decrypt(text, "0123456789abcdef");

    std::string decoded = "x";
    if (!engine::base64Decode(text, decoded)) FUZZ_EXPECT(decoded.empty());
    FUZZ_EXPECT(engine::base64Decode(engine::base64Encode(text), decoded) && decoded == text);

    FUZZ_EXPECT(Cifrado::desencriptar(Cifrado::encriptar(text)) == text);
    return 0;
}
