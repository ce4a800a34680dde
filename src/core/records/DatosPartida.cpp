#include "core/records/DatosPartida.h"

#include "core/json/LectorJson.h"
#include "platform/engine/base/Log.h"

DatosPartida::DatosPartida() = default;

DatosPartida::~DatosPartida() = default;

DatosPartida* DatosPartida::leer(const rapidjson::Value& partida) {
    const rapidjson::Value& p = partida.IsObject() ? partida : LectorJson::objetoVacio();
    using L = LectorJson;
    auto* d = new DatosPartida();
    // A null, or any value that is no text, gives the default of a text key. Keys read as
    // integers take numeric texts too, like every other number of a reply.
    d->idPartida = L::texto(p, "idPartida");
    d->estado = L::numero(p, "estado", -1);
    d->ganador = L::numero(p, "ganador", -1);
    d->tuturno = L::numero(p, "tuturno", 0);
    d->ronda = L::numero(p, "ronda", 0);
    d->intentos = L::numero(p, "intentos", 1);
    d->idContrincante = L::numero(p, "idContrincante", 0);
    d->nombreContrincante = L::tieneNoNulo(p, "jugador2") ? L::texto(p, "nombreContrincante") : std::string();
    d->fecha = L::texto(p, "fecha");
    d->dias = L::numero(p, "dias", 0);
    d->horas = L::numero(p, "horas", 0);
    d->minutos = L::numero(p, "minutos", 0);
    d->tipoPendiente = L::numero(p, "tipoPendiente", -1);
    d->fechaUltimoChat = L::numero64(p, "fechaUltimoChat", 0);
    d->chat = L::numero(p, "chat", 0);
    d->fbContrincante = L::texto(p, "fbContrincante");
    d->puntosPartida1 = L::cuatroTextos(p, "puntosPartida1", "0");
    d->puntosPartida2 = L::cuatroTextos(p, "puntosPartida2", "0");
    d->palabrasPartida = L::cuatroTextos(p, "palabrasPartida", "");
    d->palabra = L::texto(p, "palabra");
    d->idioma = L::texto(p, "idioma");
    d->palabrasPuestas = L::todosTextos(p, "palabrasPuestas");
    d->palabraResuelta = L::texto(p, "palabraResuelta");
    d->palabraAntigua = L::texto(p, "palabraAntigua");
    engine::log("verde");
    d->puntosVerde = L::cuatroTextos(p, "puntosVerde", "0");
    engine::log("naranja");
    d->puntosNaranja = L::texto(p, "puntosNaranja");
    d->posComodin = L::numero(p, "posComodin", 1);
    d->comodinDescubierto = L::numero(p, "comodinDescubierto", 0);
    d->numComodin0 = L::numero(p, "numComodin0", 0);
    d->numComodin1 = L::numero(p, "numComodin1", 0);
    d->numComodin2 = L::numero(p, "numComodin2", 0);
    d->numComodin3 = L::numero(p, "numComodin3", 0);
    d->hayRoboPuntos = L::numero(p, "hayRoboPuntos", 0);
    d->mediaPalNaranja = L::texto(p, "mediaPalNaranja", "-----");
    d->verdesComodin = L::todosTextos(p, "verdesComodin");
    d->tipo = L::numero(p, "tipo", d->tipo);
    d->ordenPublicidad = L::texto(p, "ordenPublicidad");
    return d;
}
