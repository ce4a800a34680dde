#pragma once

#include <string>
#include <string_view>

namespace engine {

// Standard alphabet, "=" padding, no line breaks.
std::string base64Encode(std::string_view bytes);
// False for any text that is not valid base64 of that form (out is then empty).
bool base64Decode(std::string_view text, std::string& out);

}  // namespace engine
