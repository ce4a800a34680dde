#pragma once

#include <rapidjson/document.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/base/Value.h"

// The one set of readers of outside JSON (server replies, peer texts). Every reader checks the
// kind of the value before touching it, so a reply of unexpected shape gives the reader's
// default and never trips the library's type checks. Members are found by exact name; when a
// name occurs twice, the first member counts.
class LectorJson {
public:
    // Parses a text as one standard JSON value into the document, in one pass, refusing any
    // object or array nested deeper than engine::kMaxJsonDepth (so that no nesting can exhaust
    // the stack). On failure the document is left as it was and the error code is returned
    // (0 on success).
    static int parsear(rapidjson::Document& documento, const char* texto, std::size_t longitud);
    // The same over a text that ends at its first NUL byte, parsed in place: the document's
    // texts are written into `texto` and point into it, so it must outlive them (and a value
    // copied into another document must copy its texts: copiar below, since the library's own
    // copy keeps referring to them). The texts are not copied, which makes this parse the
    // faster one.
    static int parsearEnSitio(rapidjson::Document& documento, char* texto);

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

    // A deep copy of the value in the allocator's memory, its texts (member names included)
    // copied too, so that the copy outlives the document and the text it came from.
    static rapidjson::Value copiar(const rapidjson::Value& origen, rapidjson::Document::AllocatorType& memoria);

    // An object with no members, for readers that must hand out a value when there is none.
    static const rapidjson::Value& objetoVacio();

    // The same readers over a member already found (null: the member is absent), for a reader
    // that takes many members of one object through Miembros.
    static bool noNulo(const rapidjson::Value* valor) { return valor && !valor->IsNull(); }
    static std::string texto(const rapidjson::Value* valor, const char* porDefecto = "");
    static int numero(const rapidjson::Value* valor, int porDefecto);
    static std::int64_t numero64(const rapidjson::Value* valor, std::int64_t porDefecto);
    static engine::ValueVector cuatroTextos(const rapidjson::Value* lista, const char* porDefecto);
    static engine::ValueVector todosTextos(const rapidjson::Value* lista);

    class Claves;
    class Miembros;
};

// A fixed list of member names that a reader takes from many objects (every game of a list).
// It keeps, position by position, which name the members of the last object walked had: the
// objects of one reply come with their members in one order, so that the name of a member is
// then recognised by a single comparison.
class LectorJson::Claves {
public:
    static constexpr std::size_t kMaximo = 64;

    // The names must outlive the list (string literals); at most kMaximo of them.
    explicit Claves(std::span<const std::string_view> nombres);
    std::size_t size() const { return nombres_.size(); }

    // The position in the list of the name of an object's member number `orden`, or -1 when
    // the name is not in the list.
    int posicion(const rapidjson::Value& nombre, std::size_t orden) const;

private:
    std::vector<std::string_view> nombres_;
    std::unordered_map<std::string_view, int> posiciones_;
    // A hint that is always checked against the name, so it is never wrong, only slow.
    mutable std::array<std::atomic<int>, kMaximo> ultimoOrden_;
};

// The first member of each name of a Claves list in one object, found in one walk over the
// object's members (a value that is no object has none of them).
class LectorJson::Miembros {
public:
    Miembros(const Claves& claves, const rapidjson::Value& objeto);
    // The member of the name at that position of the list, or null.
    const rapidjson::Value* operator[](std::size_t posicion) const { return valores_[posicion]; }

private:
    std::array<const rapidjson::Value*, Claves::kMaximo> valores_{};
};
