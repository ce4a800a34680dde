#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

#include "platform/engine/base/Value.h"

// The one set of readers of outside JSON (server replies, peer texts). Every reader checks the
// kind of the value before touching it, so a reply of unexpected shape gives the reader's
// default and never trips the library's type checks. Members are found by exact name; when a
// name occurs twice, the first member counts.
class LectorJson {
public:
    // Parses a text as one standard JSON value into the document, iteratively and with a depth
    // limit, so that no nesting can exhaust the stack. On failure the document is left as it
    // was and the error code is returned (0 on success).
    static int parsear(rapidjson::Document& documento, const char* texto, std::size_t longitud);

    // The first member of that name, or null when the value is no object or lacks it.
    static const rapidjson::Value* buscar(const rapidjson::Value& objeto, const char* nombre);
    static rapidjson::Value* buscar(rapidjson::Value& objeto, const char* nombre);
    static bool tiene(const rapidjson::Value& objeto, const char* nombre) { return buscar(objeto, nombre); }
    // Present and not null.
    static bool tieneNoNulo(const rapidjson::Value& objeto, const char* nombre);

    // A text member; the default when absent or of another kind (null included).
    static std::string texto(const rapidjson::Value& objeto, const char* nombre, const char* porDefecto = "");
    // The same, as a pointer into the document (valid until the member is replaced).
    static const char* textoPuntero(const rapidjson::Value& objeto, const char* nombre, const char* porDefecto = "");

    // The number rule: a JSON integer that fits an int gives its value, a text its leading
    // decimal integer (blanks, one sign, digits; 0 without digits); absent gives the default;
    // any other value (null, fraction, bool, a number beyond 32 bits, containers) gives 0.
    static int numero(const rapidjson::Value& objeto, const char* nombre, int porDefecto = 0);
    static int numeroDe(const rapidjson::Value& valor);
    // The same rule over 64 bits.
    static std::int64_t numero64(const rapidjson::Value& objeto, const char* nombre, std::int64_t porDefecto = 0);

    // An array member: its elements 0 to 3 as texts, the default where the array is shorter or
    // the member no array; further elements are ignored.
    static engine::ValueVector cuatroTextos(const rapidjson::Value& objeto, const char* nombre, const char* porDefecto);
    // An array member: all its elements as texts, in order; empty when it is no array.
    static engine::ValueVector todosTextos(const rapidjson::Value& objeto, const char* nombre);
    // The number of elements of an array member; 0 when absent, null or no array.
    static int contar(const rapidjson::Value& objeto, const char* nombre);
    // Element i of an array member, or null when there is none.
    static const rapidjson::Value* elemento(const rapidjson::Value& objeto, const char* nombre, int i);

    // A list element read as text: a text as it is, an integer as its decimal text, any other
    // kind the default.
    static std::string comoTexto(const rapidjson::Value& valor, const char* porDefecto);

    // An object with no members, for readers that must hand out a value when there is none.
    static const rapidjson::Value& objetoVacio();
};
