/*
 * Enciphers text with XXTEA: bytes become little-endian 32-bit words, the plain length is added as
 * a last word, and the block is transformed in place under a four-word key. decrypt runs the same
 * rounds backwards, then uses the length word to drop the padding and to reject input that does
 * not fit. The arithmetic relies on unsigned 32-bit wrapping. Nothing random goes in, so equal
 * inputs give equal outputs.
 */
#include "core/store/Xxtea.h"

namespace {

constexpr std::uint32_t kDelta = 0x9E3779B9u;

// z is the word before position p and y the word after it, taken circularly. Both directions must
// pass the same values for a given step, or the subtraction does not undo the addition. The key
// index stays within 0 to 3 because p & 3 and e are both below 4.
std::uint32_t mix(std::uint32_t z, std::uint32_t y, std::uint32_t sum, const Xxtea::Key& key, std::size_t p,
                  std::uint32_t e) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

// The last word is filled up with zero bytes: 5 bytes give 2 words, the second holding one byte.
std::vector<std::uint32_t> toWords(std::string_view bytes) {
    std::vector<std::uint32_t> words((bytes.size() + 3) / 4, 0);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Without the cast to unsigned char, a byte from 0x80 up could be sign-extended and
        // overwrite the higher bytes of the word.
        words[i / 4] |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * (i % 4));
    }
    return words;
}

// length must not exceed four times the number of words.
std::string toBytes(const std::vector<std::uint32_t>& words, std::size_t length) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<char>((words[i / 4] >> (8 * (i % 4))) & 0xFF);
    }
    return bytes;
}

}  // namespace

// A shorter key is filled with zero bytes, and bytes after the sixteenth are ignored.
Xxtea::Key Xxtea::keyWords(std::string_view key) {
    Key words{0, 0, 0, 0};
    for (std::size_t i = 0; i < key.size() && i < 16; ++i) {
        words[i / 4] |= static_cast<std::uint32_t>(static_cast<unsigned char>(key[i])) << (8 * (i % 4));
    }
    return words;
}

void Xxtea::encipher(std::vector<std::uint32_t>& v, const Key& key) {
    const std::size_t n = v.size();
    if (n < 2) return;
    // Short blocks get more rounds: 2 words give 6 + 26 = 32, and 53 or more give 6. decipher must
    // compute the same number.
    std::uint32_t rounds = 6 + 52 / static_cast<std::uint32_t>(n);
    std::uint32_t sum = 0;
    std::uint32_t z = v[n - 1];
    while (rounds-- > 0) {
        sum += kDelta;
        const std::uint32_t e = (sum >> 2) & 3;
        for (std::size_t p = 0; p < n; ++p) {
            // For the last word this wraps to v[0], already changed in this round; z likewise
            // carries the last word into the next round.
            const std::uint32_t y = v[(p + 1) % n];
            v[p] += mix(z, y, sum, key, p, e);
            z = v[p];
        }
    }
}

void Xxtea::decipher(std::vector<std::uint32_t>& v, const Key& key) {
    const std::size_t n = v.size();
    if (n < 2) return;
    std::uint32_t rounds = 6 + 52 / static_cast<std::uint32_t>(n);
    // This is the value sum reaches after the last enciphering round, modulo 2^32; it then steps
    // back down to 0.
    std::uint32_t sum = rounds * kDelta;
    std::uint32_t y = v[0];
    while (rounds-- > 0) {
        const std::uint32_t e = (sum >> 2) & 3;
        // Words are undone in reverse order, and testing before the decrement lets the body see n
        // - 1 down to 0 with an unsigned index.
        for (std::size_t p = n; p-- > 0;) {
            const std::uint32_t z = v[(p + n - 1) % n];
            v[p] -= mix(z, y, sum, key, p, e);
            y = v[p];
        }
        sum -= kDelta;
    }
}

std::string Xxtea::encrypt(std::string_view plain, std::string_view key) {
    if (plain.empty()) return "";
    std::vector<std::uint32_t> words = toWords(plain);
    // The length is enciphered with the data and guarantees the two words encipher needs. "abcde"
    // becomes 2 data words plus the length 5, so 12 bytes.
    words.push_back(static_cast<std::uint32_t>(plain.size()));
    encipher(words, keyWords(key));
    return toBytes(words, words.size() * 4);
}

std::optional<std::string> Xxtea::decrypt(std::string_view cipher, std::string_view key) {
    std::vector<std::uint32_t> words = toWords(cipher);
    const std::size_t count = words.size();
    if (count < 2) return std::nullopt;
    decipher(words, keyWords(key));
    // The plain length must end inside the last data word.
    const std::uint64_t length = words.back();
    // With 3 words, only lengths 5 to 8 pass. The 64-bit type keeps length + 7 from wrapping for a
    // large last word.
    if (length + 7 < 4 * count || length > 4 * count - 4) return std::nullopt;
    return toBytes(words, static_cast<std::size_t>(length));
}
