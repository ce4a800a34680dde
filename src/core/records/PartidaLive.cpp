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
