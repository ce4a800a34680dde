/*
 * Builds requests and reads replies in one JSON document. The member writers edit it, serialize()
 * adds the common members and writes it out, and the deserialize calls fill it through parsear(),
 * which also records a result code. getCorrecto() and getMensaje() test that code first, since a
 * failed parse can leave an earlier reply in the document. The session token makes a round trip: a
 * reply's "newToken" goes to BDLocal, and a later serialize() reads it from there.
 */
#include "core/records/BaseBean.h"

#include <rapidjson/error/error.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstring>

#include "core/config/Constantes.h"
#include "core/json/LectorJson.h"
#include "core/store/BDLocal.h"

namespace {
const char* const kErrorConexion = "ERROR_CONEXION";
}

BaseBean::BaseBean() {
    // A new rapidjson document is null, and members can be added to an object only.
    documento_.SetObject();
}

BaseBean::~BaseBean() = default;

void BaseBean::asegurarObjeto() {
    // An array or plain value at the root is discarded here with its content; an object is kept as
    // it is.
    if (!documento_.IsObject()) documento_.SetObject();
}

std::string BaseBean::serialize() {
    asegurarObjeto();
    if (!LectorJson::tiene(documento_, "version")) agregarTexto("version", Constantes::VERSION_JUEGO);
    if (!LectorJson::tiene(documento_, "deviceID")) {
        agregarTexto("deviceID", BDLocal::getStringForKey(BDLocal::BD_LOCAL_UID).c_str());
    }
    if (!LectorJson::tiene(documento_, "token")) {
        agregarTexto("token", BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN).c_str());
    }
    return escribir({});
}

std::string BaseBean::serializeSin(std::initializer_list<const char*> omitidos) {
    // The returned text is dropped: the call is made for its effect on the document. Being
    // virtual, it also runs a subclass's own step, such as Jugada moving its words in, before the
    // members are filtered.
    serialize();
    return escribir(omitidos);
}

// Filters top-level names only: a member of the same name inside a nested object is still written.
// A document whose root is no object gives "{}".
std::string BaseBean::escribir(std::initializer_list<const char*> omitidos) const {
    rapidjson::StringBuffer salida;
    rapidjson::Writer<rapidjson::StringBuffer> escritor(salida);
    escritor.StartObject();
    if (documento_.IsObject()) {
        for (const auto& miembro : documento_.GetObject()) {
            bool omitir = false;
            for (const char* nombre : omitidos) {
                // Lengths are compared first, so "token" (5) does not match "tokens" (6), and
                // memcmp never reads past the shorter name.
                omitir = omitir || (std::strlen(nombre) == miembro.name.GetStringLength() &&
                                    std::memcmp(nombre, miembro.name.GetString(), miembro.name.GetStringLength()) == 0);
            }
            if (omitir) continue;
            escritor.Key(miembro.name.GetString(), miembro.name.GetStringLength());
            miembro.value.Accept(escritor);
        }
    }
    escritor.EndObject();
    return std::string(salida.GetString(), salida.GetSize());
}

int BaseBean::parsear(const char* texto, std::size_t longitud) {
    // A null text returns here, before the document is touched; only the result code changes.
    if (!texto) return resultadoParseo_ = rapidjson::kParseErrorDocumentEmpty;
    // Parsed in place in a copy that the record keeps: the document's texts point into it.
    std::unique_ptr<char[]> copia(new char[longitud + 1]);
    // The given bytes may lack a final NUL, which the in-place parser needs as its end mark; hence
    // the one extra byte.
    std::memcpy(copia.get(), texto, longitud);
    copia[longitud] = '\0';
    // Parsing in place overwrites the buffer while decoding escapes, so it works on the copy and
    // not on the caller's text. Storing the copy afterwards moves only its pointer: the characters
    // stay at their address, even when the vector grows.
    resultadoParseo_ = LectorJson::parsearEnSitio(documento_, copia.get());
    // Copies of earlier parses stay too: texts read from the record before stay valid.
    if (resultadoParseo_ == 0) textos_.push_back(std::move(copia));
    return resultadoParseo_;
}

// The new token reaches requests through serialize(), which reads the store only when the document
// has no "token" of its own.
void BaseBean::guardarNuevoToken() {
    const rapidjson::Value* nuevoToken = LectorJson::buscar(documento_, "newToken");
    if (nuevoToken && nuevoToken->IsString()) {
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN,
                                 std::string(nuevoToken->GetString(), nuevoToken->GetStringLength()));
    }
}

void BaseBean::deserialize(const char* texto) {
    parsear(texto, texto ? std::strlen(texto) : 0);
    guardarNuevoToken();
}

void BaseBean::deserializeTexto(std::string_view texto) {
    parsear(texto.data() ? texto.data() : "", texto.size());
    guardarNuevoToken();
}

bool BaseBean::deserializeDeOtroJugador(const char* texto) {
    if (parsear(texto, texto ? std::strlen(texto) : 0) != 0) return false;
    // Members can be erased from an object only. A text whose root is an array or a number has
    // nothing to drop and still counts as a successful parse.
    if (documento_.IsObject()) {
        for (const char* nombre : {"token", "newToken", "deviceID", "version"}) {
            // Every copy goes, keeping the order of the rest.
            while (documento_.EraseMember(nombre)) {
            }
        }
    }
    return true;
}

bool BaseBean::getCorrecto() const {
    if (resultadoParseo_ != 0) return false;
    const rapidjson::Value* correcto = LectorJson::buscar(documento_, "correcto");
    // The value must be a text: the JSON boolean true does not count. The length test refuses a
    // longer text with a NUL after "true", at which strcmp would stop.
    return correcto && correcto->IsString() && std::strcmp(correcto->GetString(), "true") == 0 &&
           correcto->GetStringLength() == 4;
}

const char* BaseBean::getMensaje() const {
    // MemberCount() may be asked of an object only, so IsObject() has to come before it.
    if (resultadoParseo_ != 0 || !documento_.IsObject() || documento_.MemberCount() == 0) return kErrorConexion;
    return LectorJson::textoPuntero(documento_, "mensaje", kErrorConexion);
}

std::string BaseBean::getToken() const {
    return LectorJson::texto(documento_, "token");
}

int BaseBean::getIdUsuario() const {
    // Only an absent member falls back to the stored id; a present one goes through the number
    // rule, whatever it holds.
    if (!LectorJson::tiene(documento_, "idUsuario")) return BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO);
    return LectorJson::numero(documento_, "idUsuario");
}

const char* BaseBean::getOrdenPublicidad() const {
    return LectorJson::textoPuntero(documento_, "ordenPublicidad");
}

// Replacing "a" in {a, b, c} first gives {c, b} and then {c, b, a}. The value is moved into the
// document, so the caller's variable is null afterwards.
void BaseBean::reemplazar(const char* nombre, rapidjson::Value& valor) {
    asegurarObjeto();
    auto miembro = documento_.FindMember(nombre);
    // RemoveMember moves the last member into the freed place, which fixes the member order
    // the server receives.
    if (miembro != documento_.MemberEnd()) documento_.RemoveMember(miembro);
    agregar(nombre, valor);
}

void BaseBean::reemplazarTexto(const char* nombre, const char* texto) {
    // Copied before the old member goes: the text may live inside that very member.
    rapidjson::Value valor(texto ? texto : "", getAllocator());
    reemplazar(nombre, valor);
}

void BaseBean::reemplazarEntero(const char* nombre, int valor) {
    rapidjson::Value numero(valor);
    reemplazar(nombre, numero);
}

// Appends without looking for an existing member of that name; use reemplazar() where there may be
// one. The name is copied, while the value is moved, so any memory it holds must come from this
// record's allocator.
void BaseBean::agregar(const char* nombre, rapidjson::Value& valor) {
    asegurarObjeto();
    rapidjson::Value clave(nombre, getAllocator());
    documento_.AddMember(clave, valor, getAllocator());
}

void BaseBean::agregarTexto(const char* nombre, const char* texto) {
    rapidjson::Value valor(texto ? texto : "", getAllocator());
    agregar(nombre, valor);
}

void BaseBean::agregarEntero(const char* nombre, int valor) {
    rapidjson::Value numero(valor);
    agregar(nombre, numero);
}

void BaseBean::moverArray(const char* nombre, rapidjson::Value& campo) {
    // A field that was set to something other than an array counts as empty.
    if (!campo.IsArray()) campo.SetArray();
    if (campo.Empty() && LectorJson::tiene(documento_, nombre)) return;
    agregar(nombre, campo);
    // The move left the field null; as an array it can take new elements again.
    campo.SetArray();
}
