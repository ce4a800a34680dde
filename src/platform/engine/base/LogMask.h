#pragma once

#include <string>
#include <string_view>

namespace engine {

// Texts that go into log lines (requests, replies, bridge messages) with their secrets
// blanked: the value of every member whose name holds "token", "pass", "clave" or "contraseñ"
// ("contrasen" too), without regard to case, becomes "***", at any depth. A JSON text held as
// a string value (a stored request inside a reply, say) is blanked the same way inside the
// string. The text is scanned once rather than parsed, so a text cut short or no JSON at all
// is covered as well; everything that is no secret is left as it was.
std::string maskSecrets(std::string_view text);

// Whether a member of that name (its text, escapes undone) carries a secret.
bool isSecretName(std::string_view name);

}  // namespace engine
