#include "core/store/Cifrado.h"

#include "core/config/Setting.h"
#include "core/store/Xxtea.h"
#include "platform/engine/base/Base64.h"

namespace {

// The store key: 32 ASCII letters and digits, of which the cipher uses the first 16 bytes. It
// must stay the same for the life of an installation, since every stored key and value is
// enciphered with it.
constexpr Setting kClaveAlmacen("store.key", "WZlqnYJHz71U36WSk1iDIPo0qaB5I4ob");

}  // namespace

std::string Cifrado::encriptar(const std::string& texto) {
    if (texto.empty()) return "";
    return engine::base64Encode(Xxtea::encrypt(texto, kClaveAlmacen.get()));
}

std::string Cifrado::desencriptar(const std::string& texto) {
    if (texto.empty()) return "";
    std::string bytes;
    if (!engine::base64Decode(texto, bytes)) return "";
    return Xxtea::decrypt(bytes, kClaveAlmacen.get()).value_or("");
}
