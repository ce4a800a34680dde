/*
 * Turns passwords into self-describing hash texts, checks passwords against them, and makes
 * session tokens and their digests. Hashing and verifying go through the same derivation, so equal
 * password, salt and count give equal bytes. Salts and tokens share one random source. A failing
 * generator or derivation throws, while a malformed stored hash merely fails to verify.
 */
#include "server/game/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <sys/random.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace gameserver::secrets {

namespace {

// Written into new hashes and compared on verification, so changing it makes the stored ones fail.
constexpr const char* kScheme = "pbkdf2-sha256";
constexpr std::size_t kSaltBytes = 16;
// Unlike the salt length, which verification takes from the stored text, this length is fixed for
// old and new hashes alike.
constexpr std::size_t kHashBytes = 32;

// getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop goes on
// until the buffer is full.
void randomBytes(unsigned char* out, std::size_t n) {
    while (n > 0) {
        ssize_t got = getrandom(out, n, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("the OS random generator failed");
        }
        out += got;
        n -= static_cast<std::size_t>(got);
    }
}

std::string hex(const unsigned char* bytes, std::size_t n) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(n * 2, '0');
    for (std::size_t i = 0; i < n; ++i) {
        out[2 * i] = kDigits[bytes[i] >> 4];
        out[2 * i + 1] = kDigits[bytes[i] & 0xF];
    }
    return out;
}

// Accepts the lowercase digits that hex() writes; "af" gives 10 * 16 + 15 = 175. On false, out may
// hold a part of the bytes.
bool unhex(std::string_view text, std::vector<unsigned char>& out) {
    if (text.size() % 2) return false;
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    out.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = digit(text[i]), lo = digit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return true;
}

// The caller's out must have room for kHashBytes.
void derive(std::string_view password, const unsigned char* salt, std::size_t saltBytes, int iterations,
            unsigned char* out) {
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, static_cast<int>(saltBytes),
                          iterations, EVP_sha256(), static_cast<int>(kHashBytes), out) != 1) {
        throw std::runtime_error("PBKDF2 failed");
    }
}

}  // namespace

std::string hashPassword(std::string_view password, int iterations) {
    unsigned char salt[kSaltBytes];
    randomBytes(salt, sizeof salt);
    unsigned char hash[kHashBytes];
    derive(password, salt, sizeof salt, iterations, hash);
    return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + hex(salt, sizeof salt) + "$" +
           hex(hash, sizeof hash);
}

bool verifyPassword(std::string_view password, std::string_view stored) {
    // Splits "scheme$iterations$salt$hash".
    std::string_view parts[4];
    // Cuts off the first three parts. The last keeps the whole rest, so a further '$' ends up in
    // the hash, where unhex refuses it.
    for (int i = 0; i < 3; ++i) {
        std::size_t cut = stored.find('$');
        if (cut == std::string_view::npos) return false;
        parts[i] = stored.substr(0, cut);
        stored.remove_prefix(cut + 1);
    }
    parts[3] = stored;
    // At most nine digits, 999999999, fit an int, so the sum below cannot overflow.
    if (parts[0] != kScheme || parts[1].empty() || parts[1].size() > 9) return false;
    int iterations = 0;
    for (char c : parts[1]) {
        if (c < '0' || c > '9') return false;
        iterations = iterations * 10 + (c - '0');
    }
    std::vector<unsigned char> salt, expected;
    // The length test must come before the comparison, which reads kHashBytes bytes from expected.
    if (iterations < 1 || !unhex(parts[2], salt) || !unhex(parts[3], expected) || expected.size() != kHashBytes) {
        return false;
    }
    unsigned char hash[kHashBytes];
    derive(password, salt.data(), salt.size(), iterations, hash);
    // CRYPTO_memcmp takes the same time wherever the first difference lies.
    return CRYPTO_memcmp(hash, expected.data(), kHashBytes) == 0;
}

std::string newToken() {
    unsigned char bytes[32];
    randomBytes(bytes, sizeof bytes);
    return hex(bytes, sizeof bytes);
}

// There is no salt, so the same token gives the same digest and the session can be found by it.
std::string tokenDigest(std::string_view token) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest);
    return hex(digest, sizeof digest);
}

}  // namespace gameserver::secrets
