#pragma once

#include <string>

// The cipher of the local store: XXTEA under the store key, then base64. Every key text and
// every value text that BDLocal keeps goes through it.
class Cifrado {
public:
    Cifrado() = delete;

    // The stored form of a text. "" gives "".
    static std::string encriptar(const std::string& texto);
    // The plain text of a stored form; "" when it cannot be deciphered.
    static std::string desencriptar(const std::string& texto);
};
