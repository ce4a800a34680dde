#pragma once

#include <rapidjson/document.h>

#include <cstddef>

namespace engine {

// Parses one JSON text into a RapidJSON document, iteratively (no nesting can exhaust the
// stack), with its numbers read exactly (exactJsonNumber). On failure the document keeps what
// it held and the error code is returned; 0 on success.
int parseJsonDocument(rapidjson::Document& document, const char* text, std::size_t length);

}  // namespace engine
