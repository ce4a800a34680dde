/*
 * Reads and extends one running game whose lists can live in two places: as members of the parsed
 * document, or in the record's array fields while a request is being built. The scalar getters
 * look their member up in the document on each call. List reads and appends both prefer the
 * document's member, so they work on the same list. serialize moves the fields into the document
 * before the text is made.
 */
#include "core/records/PartidaLive.h"

#include "core/json/LectorJson.h"

PartidaLive::~PartidaLive() = default;

std::string PartidaLive::serialize() {
    moverArray("puntosPartida1", puntosPartida1);
    moverArray("puntosPartida2", puntosPartida2);
    moverArray("palabras", palabras);
    return BaseBean::serialize();
}

const char* PartidaLive::getNombre() const {
    return LectorJson::textoPuntero(getDocumento(), "nombre");
}

const char* PartidaLive::getPalabra() const {
    return LectorJson::textoPuntero(getDocumento(), "palabra");
}

const char* PartidaLive::getIdioma() const {
    return LectorJson::textoPuntero(getDocumento(), "idioma");
}

int PartidaLive::getMiTurno() const {
    return LectorJson::numero(getDocumento(), "miTurno");
}

int PartidaLive::getRonda() const {
    return LectorJson::numero(getDocumento(), "ronda");
}

int PartidaLive::getIdPartida() const {
    return LectorJson::numero(getDocumento(), "idPartida");
}

int PartidaLive::getPosComodin() const {
    return LectorJson::numero(getDocumento(), "posComodin", 2);
}

const char* PartidaLive::getIdFb() const {
    return LectorJson::textoPuntero(getDocumento(), "idFB");
}

// The result refers to the document, to the field or to a shared empty array, so it must not be
// kept across a change to this record.
const rapidjson::Value& PartidaLive::lista(const char* nombre, const rapidjson::Value& campo) const {
    const rapidjson::Value* miembro = LectorJson::buscar(getDocumento(), nombre);
    if (!miembro) return campo;
    static const rapidjson::Value kVacia(rapidjson::kArrayType);
    // A member of another kind is an empty list.
    return miembro->IsArray() ? *miembro : kVacia;
}

// An element that is no number still adds an entry, so index i stays the same round: [3, "5",
// null] gives 3, 5, 0.
std::vector<int> PartidaLive::leerPuntos(const char* nombre, const rapidjson::Value& campo) const {
    std::vector<int> puntos;
    const rapidjson::Value& valores = lista(nombre, campo);
    // lista returns the field unchecked, and a rapidjson value that has been moved from is null,
    // on which GetArray must not be called.
    if (!valores.IsArray()) return puntos;
    for (const auto& valor : valores.GetArray()) puntos.push_back(LectorJson::numeroDe(valor));
    return puntos;
}

std::vector<std::string> PartidaLive::getPalabras() const {
    std::vector<std::string> salida;
    const rapidjson::Value& valores = lista("palabras", palabras);
    if (!valores.IsArray()) return salida;
    // The explicit length keeps a word with an embedded zero character whole.
    for (const auto& valor : valores.GetArray())
        salida.emplace_back(valor.IsString() ? std::string(valor.GetString(), valor.GetStringLength()) : "");
    return salida;
}

// The text is copied into the record's allocator, so the caller's buffer may go away afterwards;
// null is stored as an empty word.
void PartidaLive::agregarPalabra(const char* palabra) {
    agregarALista("palabras", palabras, rapidjson::Value(palabra ? palabra : "", getAllocator()));
}

// PushBack moves valor instead of copying it, so a text passed here must already use this record's
// allocator.
void PartidaLive::agregarALista(const char* nombre, rapidjson::Value& campo, rapidjson::Value valor) {
    rapidjson::Value* miembro = LectorJson::buscar(getDocumento(), nombre);
    if (!miembro) {
        if (!campo.IsArray()) campo.SetArray();
        campo.PushBack(valor, getAllocator());
        return;
    }
    // A member of another kind becomes the list it should have been.
    if (!miembro->IsArray()) miembro->SetArray();
    miembro->PushBack(valor, getAllocator());
}
