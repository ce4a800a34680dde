/*
 * Gives access by index to the lists of a games-list reply and sends the request's own lists.
 * Counts and elements come from the document, while the four array fields only feed serialize. A
 * caller takes a count, fetches a game object by index and turns it into a record with
 * getDatosListas; promoted games are copied straight into records of their own.
 */
#include "core/records/Partidas.h"

#include "core/json/LectorJson.h"
#include "core/records/DatosPartida.h"
#include "core/records/OtrosJuegos.h"
#include "platform/engine/base/Log.h"

Partidas::Partidas() = default;

Partidas::~Partidas() = default;

// The lists are moved in first because the base call produces the text, and a list moved after it
// would be left out.
std::string Partidas::serialize() {
    moverArray("listaJugadasMias", listaJugadasMias);
    moverArray("listaJugadasOtro", listaJugadasOtro);
    moverArray("listaJugadasPendientes", listaJugadasPendientes);
    moverArray("listaJugadasTerminadas", listaJugadasTerminadas);
    return BaseBean::serialize();
}

int Partidas::countListaJugadasMias() const {
    return LectorJson::contar(getDocumento(), "listaJugadasMias");
}

int Partidas::countListaJugadasOtro() const {
    return LectorJson::contar(getDocumento(), "listaJugadasOtro");
}

int Partidas::countListaJugadasPendientes() const {
    return LectorJson::contar(getDocumento(), "listaJugadasPendientes");
}

int Partidas::countListaJugadasTerminadas() const {
    return LectorJson::contar(getDocumento(), "listaJugadasTerminadas");
}

// A missing list or element gives the shared empty object, so the result can go to getDatosListas
// without a check. Otherwise it refers into this record's document and is valid only while that
// stays alive and unchanged.
const rapidjson::Value& Partidas::elemento(const char* lista, int i) const {
    const rapidjson::Value* valor = LectorJson::elemento(getDocumento(), lista, i);
    return valor ? *valor : LectorJson::objetoVacio();
}

int Partidas::getTiempoReal() const {
    return LectorJson::numero(getDocumento(), "tiempoReal");
}

int Partidas::getActualAnd() const {
    return LectorJson::numero(getDocumento(), "actualAnd");
}

// Each call writes a log line, so a loop should take the count once.
int Partidas::getCountOtrosJuegos() const {
    int numero = LectorJson::contar(getDocumento(), "otrosJuegos");
    engine::log("num otros %d", numero);
    return numero;
}

// The element is looked up before anything is allocated, so the null result leaves nothing to
// release. The texts are copied into strings, and the new record does not depend on this document
// afterwards.
OtrosJuegos* Partidas::getOtrosJuegos(int i) const {
    const rapidjson::Value* elemento = LectorJson::elemento(getDocumento(), "otrosJuegos", i);
    if (!elemento) return nullptr;
    auto* juego = new OtrosJuegos();
    // This test only decides the log line; icono is read below either way.
    if (LectorJson::tiene(*elemento, "icono")) engine::log("tiene icono");
    juego->nombre = LectorJson::texto(*elemento, "nombre");
    juego->icono = LectorJson::texto(*elemento, "icono");
    juego->imagen = LectorJson::texto(*elemento, "imagen");
    juego->urlAndroid = LectorJson::texto(*elemento, "urlAndroid");
    juego->urliOS = LectorJson::texto(*elemento, "urliOS");
    juego->texto_es = LectorJson::texto(*elemento, "texto_es");
    juego->texto_en = LectorJson::texto(*elemento, "texto_en");
    juego->texto_de = LectorJson::texto(*elemento, "texto_de");
    juego->texto_fr = LectorJson::texto(*elemento, "texto_fr");
    // Numeric texts are read like every other number of a reply.
    juego->key = LectorJson::numero(*elemento, "key");
    juego->popUP = LectorJson::numero(*elemento, "popUP");
    return juego;
}

DatosPartida* Partidas::getDatosListas(const rapidjson::Value& partida) const {
    return DatosPartida::leer(partida);
}
