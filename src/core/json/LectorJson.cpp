/*
 * Turns outside JSON text into a rapidjson document and reads values out of it by kind. Both parse
 * entries hand a stream to one template, which passes the reader's events through a depth counter
 * into the document. The readers by name look the member up with buscar and give the pointer, null
 * when absent, to the overload that holds the rule for the kind. For many objects of one shape,
 * Claves maps names to positions and Miembros gathers the values in a single walk; the pointers it
 * holds refer into the object walked.
 */
#include "core/json/LectorJson.h"

#include <rapidjson/reader.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstring>

#include "platform/engine/base/Json.h"
#include "platform/engine/base/JsonNumbers.h"

namespace {

// Builds the document from the reader's events, in the one pass that parses the text, and
// stops the parse at the first object or array nested deeper than the engine's limit: the
// reader goes one call deeper for each level, so the limit also bounds its stack.
class ProfundidadLimitada {
public:
    explicit ProfundidadLimitada(rapidjson::Document& documento) : d_(documento) {}

    // A handler that returns false makes the reader stop with a termination error. As numbers
    // arrive as text, they come through RawNumber; the typed number handlers are there because the
    // reader's template names them.
    bool Null() { return d_.Null(); }
    bool Bool(bool b) { return d_.Bool(b); }
    bool Int(int i) { return d_.Int(i); }
    bool Uint(unsigned u) { return d_.Uint(u); }
    bool Int64(std::int64_t i) { return d_.Int64(i); }
    bool Uint64(std::uint64_t u) { return d_.Uint64(u); }
    bool Double(double d) { return d_.Double(d); }
    // Numbers come as their text (kParseNumbersAsStringsFlag), so that reals are read to the
    // nearest double: a record written again holds the reals it read.
    bool RawNumber(const char* texto, rapidjson::SizeType n, bool) { return engine::exactJsonNumber(d_, texto, n); }
    bool String(const char* texto, rapidjson::SizeType n, bool copiar) { return d_.String(texto, n, copiar); }
    bool Key(const char* texto, rapidjson::SizeType n, bool copiar) { return d_.Key(texto, n, copiar); }
    // The level is counted before it is compared, so a container at exactly kMaxJsonDepth is
    // accepted and the next one inside it ends the parse before the document hears of it. The End
    // handlers take the level back, so siblings do not add up.
    bool StartObject() { return ++profundidad_ <= engine::kMaxJsonDepth && d_.StartObject(); }
    bool EndObject(rapidjson::SizeType miembros) {
        --profundidad_;
        return d_.EndObject(miembros);
    }
    bool StartArray() { return ++profundidad_ <= engine::kMaxJsonDepth && d_.StartArray(); }
    bool EndArray(rapidjson::SizeType elementos) {
        --profundidad_;
        return d_.EndArray(elementos);
    }

private:
    rapidjson::Document& d_;
    int profundidad_ = 0;
};

// One standard JSON value from the stream into the document. Populate takes the new root only
// when the parse succeeded, so a failure leaves the document as it was.
template <unsigned kOpciones, class Entrada>
int parsearDe(rapidjson::Document& documento, Entrada& entrada) {
    // Kept outside the lambda because Populate hands back the document, not the parse result.
    rapidjson::ParseResult resultado;
    auto generar = [&](rapidjson::Document& destino) {
        ProfundidadLimitada limite(destino);
        rapidjson::Reader lector;
        resultado = lector.Parse<kOpciones>(entrada, limite);
        return !resultado.IsError();
    };
    documento.Populate(generar);
    return resultado.IsError() ? resultado.Code() : 0;
}

// Reads blanks, one optional sign and digits, and stops at the first other character: "-42x" gives
// -42, and a text without digits gives 0. Values beyond 64 bits saturate at the nearer limit.
std::int64_t prefijoDecimal64(const char* texto, std::size_t longitud) {
    std::size_t i = 0;
    while (i < longitud && std::isspace(static_cast<unsigned char>(texto[i]))) ++i;
    bool negativo = false;
    if (i < longitud && (texto[i] == '+' || texto[i] == '-')) negativo = texto[i++] == '-';
    // Accumulated as a negative number, whose range reaches the lowest int64.
    std::int64_t valor = 0;
    for (; i < longitud && std::isdigit(static_cast<unsigned char>(texto[i])); ++i) {
        int cifra = texto[i] - '0';
        // Tests before multiplying, since signed overflow is undefined. The division truncates
        // toward zero: with valor at -922337203685477580, a next digit 8 passes and lands exactly
        // on INT64_MIN, while 9 makes the bound -922337203685477579 and saturates.
        if (valor < (INT64_MIN + cifra) / 10) {
            valor = INT64_MIN;
            break;
        }
        valor = valor * 10 - cifra;
    }
    if (negativo) return valor;
    // INT64_MIN has no positive counterpart, so negating it would overflow; a positive text that
    // reached it is at or past 9223372036854775808 and becomes INT64_MAX.
    return valor == INT64_MIN ? INT64_MAX : -valor;
}

// A list element (null: none) read as text by comoTexto's rule, made in place at the end of
// the list.
void agregarComoTexto(engine::ValueVector& textos, const rapidjson::Value* valor, const char* porDefecto) {
    if (valor && valor->IsString()) {
        textos.emplace_back(valor->GetString(), static_cast<std::size_t>(valor->GetStringLength()));
    } else if (valor && valor->IsInt64()) {
        // The longest int64 takes 20 characters with its sign, so to_chars cannot run out of room
        // here. It writes no terminating NUL, hence the length taken from the end pointer.
        char cifras[24];
        auto fin = std::to_chars(cifras, cifras + sizeof cifras, valor->GetInt64()).ptr;
        textos.emplace_back(cifras, static_cast<std::size_t>(fin - cifras));
    } else {
        textos.emplace_back(porDefecto ? porDefecto : "", porDefecto ? std::strlen(porDefecto) : 0);
    }
}

}  // namespace

// The stream is bounded by longitud, so the text needs no terminating NUL. Strings are copied into
// the document's allocator, and the caller may drop the text afterwards.
int LectorJson::parsear(rapidjson::Document& documento, const char* texto, std::size_t longitud) {
    if (!texto) return rapidjson::kParseErrorDocumentEmpty;
    rapidjson::MemoryStream entrada(texto, longitud);
    return parsearDe<rapidjson::kParseNumbersAsStringsFlag>(documento, entrada);
}

// Strings are unescaped and terminated inside the buffer as the parse advances, so a failed parse
// may already have altered it: do not parse the same buffer again as a fallback.
int LectorJson::parsearEnSitio(rapidjson::Document& documento, char* texto) {
    if (!texto) return rapidjson::kParseErrorDocumentEmpty;
    rapidjson::InsituStringStream entrada(texto);
    return parsearDe<rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag>(documento, entrada);
}

const rapidjson::Value* LectorJson::buscar(const rapidjson::Value& objeto, const char* nombre) {
    if (!objeto.IsObject() || !nombre) return nullptr;
    // FindMember walks the members from the first, so the first of a repeated name is found.
    auto miembro = objeto.FindMember(nombre);
    return miembro == objeto.MemberEnd() ? nullptr : &miembro->value;
}

rapidjson::Value* LectorJson::buscar(rapidjson::Value& objeto, const char* nombre) {
    // Dropping const is sound because the object came in as non-const; both overloads share one
    // search.
    return const_cast<rapidjson::Value*>(buscar(static_cast<const rapidjson::Value&>(objeto), nombre));
}

bool LectorJson::tieneNoNulo(const rapidjson::Value& objeto, const char* nombre) {
    const rapidjson::Value* valor = buscar(objeto, nombre);
    return valor && !valor->IsNull();
}

std::string LectorJson::texto(const rapidjson::Value& objeto, const char* nombre, const char* porDefecto) {
    return texto(buscar(objeto, nombre), porDefecto);
}

std::string LectorJson::texto(const rapidjson::Value* valor, const char* porDefecto) {
    if (valor && valor->IsString()) return std::string(valor->GetString(), valor->GetStringLength());
    return porDefecto ? porDefecto : "";
}

// The default is returned as the caller's own pointer, so it must live as long as the result is
// used. A text holding a NUL looks shorter through this pointer, whereas texto keeps its full
// length.
const char* LectorJson::textoPuntero(const rapidjson::Value& objeto, const char* nombre, const char* porDefecto) {
    const rapidjson::Value* valor = buscar(objeto, nombre);
    if (valor && valor->IsString()) return valor->GetString();
    return porDefecto ? porDefecto : "";
}

int LectorJson::numeroDe(const rapidjson::Value& valor) {
    if (valor.IsInt()) return valor.GetInt();
    if (!valor.IsString()) return 0;
    // The text's leading decimal number, saturated at the limits of int (Value::asInt's rule).
    std::int64_t numero = prefijoDecimal64(valor.GetString(), valor.GetStringLength());
    // Clamped while still 64 bits wide, because narrowing first would wrap. The text "3000000000"
    // gives 2147483647, while the JSON number 3000000000 fails IsInt above and gives 0.
    return static_cast<int>(std::clamp<std::int64_t>(numero, INT_MIN, INT_MAX));
}

int LectorJson::numero(const rapidjson::Value& objeto, const char* nombre, int porDefecto) {
    return numero(buscar(objeto, nombre), porDefecto);
}

int LectorJson::numero(const rapidjson::Value* valor, int porDefecto) {
    // The default stands for absence alone: a member that is present but null goes to numeroDe and
    // gives 0.
    return valor ? numeroDe(*valor) : porDefecto;
}

std::int64_t LectorJson::numero64(const rapidjson::Value& objeto, const char* nombre, std::int64_t porDefecto) {
    return numero64(buscar(objeto, nombre), porDefecto);
}

std::int64_t LectorJson::numero64(const rapidjson::Value* valor, std::int64_t porDefecto) {
    if (!valor) return porDefecto;
    if (valor->IsInt64()) return valor->GetInt64();
    if (valor->IsString()) return prefijoDecimal64(valor->GetString(), valor->GetStringLength());
    // Reached also by integers above the int64 range, which give 0 and are not saturated as texts
    // are.
    return 0;
}

// The same rule as agregarComoTexto, which builds its result inside a list; change both together.
// The integer 7 gives "7", while 7.5 gives the default.
std::string LectorJson::comoTexto(const rapidjson::Value& valor, const char* porDefecto) {
    if (valor.IsString()) return std::string(valor.GetString(), valor.GetStringLength());
    if (valor.IsInt64()) return std::to_string(valor.GetInt64());
    return porDefecto ? porDefecto : "";
}

engine::ValueVector LectorJson::cuatroTextos(const rapidjson::Value& objeto, const char* nombre,
                                             const char* porDefecto) {
    return cuatroTextos(buscar(objeto, nombre), porDefecto);
}

// The result has four entries whatever the input, so callers can index 0 to 3. With the default
// "-", the list ["a", 5] gives "a", "5", "-", "-". A null or non-array list counts as zero
// elements, which keeps it from being dereferenced.
engine::ValueVector LectorJson::cuatroTextos(const rapidjson::Value* lista, const char* porDefecto) {
    rapidjson::SizeType elementos = lista && lista->IsArray() ? lista->Size() : 0;
    engine::ValueVector textos;
    textos.reserve(4);
    for (rapidjson::SizeType i = 0; i < 4; ++i) {
        agregarComoTexto(textos, i < elementos ? &(*lista)[i] : nullptr, porDefecto);
    }
    return textos;
}

engine::ValueVector LectorJson::todosTextos(const rapidjson::Value& objeto, const char* nombre) {
    return todosTextos(buscar(objeto, nombre));
}

engine::ValueVector LectorJson::todosTextos(const rapidjson::Value* lista) {
    engine::ValueVector textos;
    if (!lista || !lista->IsArray()) return textos;
    textos.reserve(lista->Size());
    // An element that is neither text nor integer becomes an empty text and is not skipped, so
    // positions match those of the JSON array.
    for (const auto& elemento : lista->GetArray()) agregarComoTexto(textos, &elemento, "");
    return textos;
}

int LectorJson::contar(const rapidjson::Value& objeto, const char* nombre) {
    const rapidjson::Value* lista = buscar(objeto, nombre);
    return lista && lista->IsArray() ? static_cast<int>(lista->Size()) : 0;
}

const rapidjson::Value* LectorJson::elemento(const rapidjson::Value& objeto, const char* nombre, int i) {
    const rapidjson::Value* lista = buscar(objeto, nombre);
    // The negative test comes before the cast, which would turn -1 into a huge unsigned index.
    if (!lista || !lista->IsArray() || i < 0 || static_cast<rapidjson::SizeType>(i) >= lista->Size()) return nullptr;
    return &(*lista)[static_cast<rapidjson::SizeType>(i)];
}

const rapidjson::Value& LectorJson::objetoVacio() {
    static const rapidjson::Value vacio(rapidjson::kObjectType);
    return vacio;
}

LectorJson::Claves::Claves(std::span<const std::string_view> nombres) : nombres_(nombres.begin(), nombres.end()) {
    // Names past the limit are dropped, so that each position fits the fixed arrays of hints and
    // of Miembros.
    if (nombres_.size() > kMaximo) nombres_.resize(kMaximo);
    // emplace keeps the first entry, so a name listed twice answers with its lower position
    // through the map.
    for (std::size_t i = 0; i < nombres_.size(); ++i) posiciones_.emplace(nombres_[i], static_cast<int>(i));
    for (auto& pista : ultimoOrden_) pista.store(-1, std::memory_order_relaxed);
}

// Tries the name last seen at this place before hashing. For the list "a", "b" and an object
// ordered b, a, the first walk stores hints 1 and 0, and the next object in that order matches
// both directly.
int LectorJson::Claves::posicion(const rapidjson::Value& nombre, std::size_t orden) const {
    std::string_view texto(nombre.GetString(), nombre.GetStringLength());
    if (orden < kMaximo) {
        // Relaxed order is enough: the hint is a lone index checked against names that stay fixed
        // after construction, so a stale one costs a map lookup, not a wrong answer.
        int pista = ultimoOrden_[orden].load(std::memory_order_relaxed);
        if (pista >= 0 && nombres_[static_cast<std::size_t>(pista)] == texto) return pista;
    }
    auto encontrada = posiciones_.find(texto);
    int posicion = encontrada == posiciones_.end() ? -1 : encontrada->second;
    // An unlisted name leaves the hint alone, so one extra member does not wipe out what was
    // learned.
    if (orden < kMaximo && posicion >= 0) ultimoOrden_[orden].store(posicion, std::memory_order_relaxed);
    return posicion;
}

LectorJson::Miembros::Miembros(const Claves& claves, const rapidjson::Value& objeto) {
    if (!objeto.IsObject()) return;
    std::size_t orden = 0;
    for (const auto& miembro : objeto.GetObject()) {
        // The count advances for unlisted members too, because hints are kept by place in the
        // object.
        int posicion = claves.posicion(miembro.name, orden++);
        // The first member of a name counts.
        if (posicion >= 0 && !valores_[static_cast<std::size_t>(posicion)]) {
            valores_[static_cast<std::size_t>(posicion)] = &miembro.value;
        }
    }
}

// Recurses once per nesting level, so its stack use follows the depth of the source; a document
// from the parsers above is already bounded.
rapidjson::Value LectorJson::copiar(const rapidjson::Value& origen, rapidjson::Document::AllocatorType& memoria) {
    switch (origen.GetType()) {
        case rapidjson::kStringType:
            return rapidjson::Value(origen.GetString(), origen.GetStringLength(), memoria);
        case rapidjson::kArrayType: {
            rapidjson::Value lista(rapidjson::kArrayType);
            // Reserving once avoids regrowing the array, which in a pool allocator can leave the
            // outgrown blocks unused until the pool is freed.
            lista.Reserve(origen.Size(), memoria);
            for (const auto& elemento : origen.GetArray()) lista.PushBack(copiar(elemento, memoria), memoria);
            return lista;
        }
        case rapidjson::kObjectType: {
            rapidjson::Value objeto(rapidjson::kObjectType);
            for (const auto& miembro : origen.GetObject()) {
                rapidjson::Value nombre(miembro.name.GetString(), miembro.name.GetStringLength(), memoria);
                // AddMember appends without looking for the name, so repeated names survive in
                // their order and the first still counts in the copy.
                objeto.AddMember(nombre, copiar(miembro.value, memoria), memoria);
            }
            return objeto;
        }
        default: {
            // Numbers, booleans and null hold no text.
            rapidjson::Value valor;
            valor.CopyFrom(origen, memoria);
            return valor;
        }
    }
}
