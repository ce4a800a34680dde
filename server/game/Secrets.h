#pragma once

#include <string>
#include <string_view>

namespace gameserver {

// Salted password hashes (PBKDF2-HMAC-SHA256) and session tokens from the OS generator.
namespace secrets {

// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>", with a fresh 16-byte salt. The count is
// part of the text, so hashes made with another count keep verifying.
std::string hashPassword(std::string_view password, int iterations);
bool verifyPassword(std::string_view password, std::string_view stored);

// 32 random bytes from the OS generator, as 64 hex digits.
std::string newToken();
// What the store keeps of a token: its SHA-256, as hex. A copy of the database holds no
// usable session.
std::string tokenDigest(std::string_view token);

}  // namespace secrets

}  // namespace gameserver
