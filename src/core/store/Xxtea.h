#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The XXTEA block cipher (corrected block TEA) as the settings store uses it. A text of L bytes
// becomes ceil(L / 4) little-endian words followed by one word holding L, and all of them are
// enciphered together; deciphering checks that length word.
class Xxtea {
public:
    using Key = std::array<std::uint32_t, 4>;

    // The first 16 bytes of the key text as four little-endian words, zero-padded when shorter.
    static Key keyWords(std::string_view key);

    // Enciphers / deciphers words in place; fewer than two words are left as they are.
    static void encipher(std::vector<std::uint32_t>& words, const Key& key);
    static void decipher(std::vector<std::uint32_t>& words, const Key& key);

    // The enciphered bytes of a text (its data words and its length word); "" gives "".
    static std::string encrypt(std::string_view plain, std::string_view key);
    // The plain text of enciphered bytes, or nothing when they are too short or their length
    // word does not fit the data.
    static std::optional<std::string> decrypt(std::string_view cipher, std::string_view key);
};
