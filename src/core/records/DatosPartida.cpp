#include "core/records/DatosPartida.h"

#include <array>
#include <string_view>

#include "core/config/Constantes.h"
#include "core/json/LectorJson.h"
#include "platform/engine/base/Log.h"

DatosPartida::DatosPartida() = default;

DatosPartida::~DatosPartida() = default;

namespace {

// Every member the record reads, in one list, so that a game object is walked once.
constexpr std::array<std::string_view, 38> kClaves{"idPartida",
                                                   "estado",
                                                   "ganador",
                                                   "tuturno",
                                                   "ronda",
                                                   "intentos",
                                                   "idContrincante",
                                                   "jugador2",
                                                   "nombreContrincante",
                                                   "fecha",
                                                   "dias",
                                                   "horas",
                                                   "minutos",
                                                   "tipoPendiente",
                                                   "fechaUltimoChat",
                                                   "chat",
                                                   "fbContrincante",
                                                   "puntosPartida1",
                                                   "puntosPartida2",
                                                   "palabrasPartida",
                                                   "palabra",
                                                   "idioma",
                                                   "palabrasPuestas",
                                                   "palabraResuelta",
                                                   "palabraAntigua",
                                                   "puntosVerde",
                                                   "puntosNaranja",
                                                   "posComodin",
                                                   "comodinDescubierto",
                                                   "numComodin0",
                                                   "numComodin1",
                                                   "numComodin2",
                                                   "numComodin3",
                                                   "hayRoboPuntos",
                                                   "mediaPalNaranja",
                                                   "verdesComodin",
                                                   "tipo",
                                                   "ordenPublicidad"};

// The position of a name in kClaves, found while compiling (a name not in the list does not
// compile).
consteval std::size_t clave(std::string_view nombre) {
    for (std::size_t i = 0; i < kClaves.size(); ++i) {
        if (kClaves[i] == nombre) return i;
    }
    throw "not a member the game record reads";
}

const LectorJson::Claves& claves() {
    static const LectorJson::Claves lista(kClaves);
    return lista;
}

// A player's points of the four rounds. A round's points that no round can earn (negative or
// beyond Constantes::PUNTOS_MAXIMOS) read as "0": the screens add them up and the board plays
// on from them.
engine::ValueVector puntosPorRonda(const rapidjson::Value* lista) {
    engine::ValueVector puntos = LectorJson::cuatroTextos(lista, "0");
    for (engine::Value& ronda : puntos) {
        const int valor = ronda.asInt();
        if (valor < 0 || valor > Constantes::PUNTOS_MAXIMOS) ronda = engine::Value("0");
    }
    return puntos;
}

// A count of jokers of one kind; one beyond 0 to Constantes::COMODINES_MAXIMOS reads as 0 (the
// board adds the jokers it wins to it).
int comodines(const rapidjson::Value* valor) {
    const int cuenta = LectorJson::numero(valor, 0);
    return cuenta >= 0 && cuenta <= Constantes::COMODINES_MAXIMOS ? cuenta : 0;
}

}  // namespace

DatosPartida* DatosPartida::leer(const rapidjson::Value& partida) {
    using L = LectorJson;
    const L::Miembros m(claves(), partida);
    auto* d = new DatosPartida();
    // A null, or any value that is no text, gives the default of a text key. Keys read as
    // integers take numeric texts too, like every other number of a reply.
    d->idPartida = L::texto(m[clave("idPartida")]);
    d->estado = L::numero(m[clave("estado")], -1);
    d->ganador = L::numero(m[clave("ganador")], -1);
    d->tuturno = L::numero(m[clave("tuturno")], 0);
    d->ronda = L::numero(m[clave("ronda")], 0);
    d->intentos = L::numero(m[clave("intentos")], 1);
    d->idContrincante = L::numero(m[clave("idContrincante")], 0);
    d->nombreContrincante = L::noNulo(m[clave("jugador2")]) ? L::texto(m[clave("nombreContrincante")]) : std::string();
    d->fecha = L::texto(m[clave("fecha")]);
    d->dias = L::numero(m[clave("dias")], 0);
    d->horas = L::numero(m[clave("horas")], 0);
    d->minutos = L::numero(m[clave("minutos")], 0);
    d->tipoPendiente = L::numero(m[clave("tipoPendiente")], -1);
    d->fechaUltimoChat = L::numero64(m[clave("fechaUltimoChat")], 0);
    d->chat = L::numero(m[clave("chat")], 0);
    d->fbContrincante = L::texto(m[clave("fbContrincante")]);
    d->puntosPartida1 = puntosPorRonda(m[clave("puntosPartida1")]);
    d->puntosPartida2 = puntosPorRonda(m[clave("puntosPartida2")]);
    d->palabrasPartida = L::cuatroTextos(m[clave("palabrasPartida")], "");
    d->palabra = L::texto(m[clave("palabra")]);
    d->idioma = L::texto(m[clave("idioma")]);
    d->palabrasPuestas = L::todosTextos(m[clave("palabrasPuestas")]);
    d->palabraResuelta = L::texto(m[clave("palabraResuelta")]);
    d->palabraAntigua = L::texto(m[clave("palabraAntigua")]);
    engine::log("verde");
    d->puntosVerde = L::cuatroTextos(m[clave("puntosVerde")], "0");
    engine::log("naranja");
    d->puntosNaranja = L::texto(m[clave("puntosNaranja")]);
    d->posComodin = L::numero(m[clave("posComodin")], 1);
    d->comodinDescubierto = L::numero(m[clave("comodinDescubierto")], 0);
    d->numComodin0 = comodines(m[clave("numComodin0")]);
    d->numComodin1 = comodines(m[clave("numComodin1")]);
    d->numComodin2 = comodines(m[clave("numComodin2")]);
    d->numComodin3 = comodines(m[clave("numComodin3")]);
    d->hayRoboPuntos = L::numero(m[clave("hayRoboPuntos")], 0);
    d->mediaPalNaranja = L::texto(m[clave("mediaPalNaranja")], "-----");
    d->verdesComodin = L::todosTextos(m[clave("verdesComodin")]);
    d->tipo = L::numero(m[clave("tipo")], d->tipo);
    d->ordenPublicidad = L::texto(m[clave("ordenPublicidad")]);
    return d;
}
