/*
 * Keeps the unsent turn of a game in a file of its own, named after the game id. guardarDatos()
 * has textoJugada() build the request text and writes it under one key; the constructor reads it
 * back, checks it and sets datos and hayJugada; eliminarDatos() removes the file. Each of them
 * gets its path from rutaUsable(), which gives "" for an id that may not name a file, and then
 * nothing is read or written. Failures are logged, not reported to the caller.
 */
#include "core/records/JugadaPendiente.h"

#include "core/config/Constantes.h"
#include "core/json/LectorJson.h"
#include "core/records/DatosPartida.h"
#include "core/records/Jugada.h"
#include "core/store/BDLocal.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/io/FileUtils.h"

namespace {

const char* const kClaveDatos = "datos";
constexpr std::size_t kLongitudMaximaId = 64;

// The map is built anew with this single entry, not merged with what the file held before.
bool escribirDatos(const std::string& ruta, const std::string& texto) {
    engine::ValueMap contenido;
    contenido[kClaveDatos] = engine::Value(texto);
    return engine::FileUtils::getInstance().writeValueMapToFile(contenido, ruta);
}

// Whether the text is one JSON object, as every saved request is (a JSON text holds no NUL).
bool esObjetoJson(const std::string& texto) {
    if (texto.find('\0') != std::string::npos) return false;
    rapidjson::Document documento;
    // Parsing alone is not enough: "[]" parses without error but is refused, as its root is no
    // object.
    return LectorJson::parsear(documento, texto.data(), texto.size()) == 0 && documento.IsObject();
}

// The file of the game, or "" (logged) when the id may not name one.
std::string rutaUsable(const std::string& idPartida) {
    std::string ruta = JugadaPendiente::rutaFichero(idPartida);
    if (ruta.empty()) engine::log("jugada pendiente: id de partida sin fichero posible");
    return ruta;
}

}  // namespace

bool JugadaPendiente::idValido(const std::string& idPartida) {
    // The length is counted in bytes: an id of 64 passes, one of 65 does not.
    if (idPartida.empty() || idPartida.size() > kLongitudMaximaId) return false;
    for (unsigned char c : idPartida) {
        // Without dots and slashes the id stays a plain file name inside the writable directory:
        // "../a" fails at its first character. Accented letters fail too.
        bool permitido =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-';
        if (!permitido) return false;
    }
    return true;
}

std::string JugadaPendiente::rutaFichero(const std::string& idPartida) {
    if (!idValido(idPartida)) return "";
    return engine::FileUtils::getInstance().getWritablePath() + idPartida + ".plist";
}

// Each early return leaves datos and hayJugada at their initial values, so a missing or unreadable
// file is no error for the caller.
JugadaPendiente::JugadaPendiente(const std::string& idPartida) {
    std::string ruta = rutaUsable(idPartida);
    if (ruta.empty()) return;
    auto& ficheros = engine::FileUtils::getInstance();
    if (!ficheros.isFileExist(ruta)) return;
    engine::ValueMap contenido = ficheros.getValueMapFromFile(ruta);
    auto entrada = contenido.find(kClaveDatos);
    // The type is checked before the value is read as a text, since a damaged file may hold
    // another kind under the key.
    if (entrada == contenido.end() || entrada->second.getType() != engine::Value::Type::STRING) {
        engine::log("jugada pendiente: fichero ilegible %s, sin jugada", ruta.c_str());
        return;
    }
    const std::string& texto = entrada->second.asString();
    // An empty text skips the check: eliminarDatos() leaves one when the file cannot be deleted,
    // and it means no move, not damage.
    if (!texto.empty() && !esObjetoJson(texto)) {
        // A damaged file (a torn write, a block zeroed by a crash) holds no move to post.
        engine::log("jugada pendiente: datos ilegibles en %s, sin jugada", ruta.c_str());
        return;
    }
    datos = texto;
    hayJugada = !datos.empty();
}

JugadaPendiente::~JugadaPendiente() = default;

// Builds the request in a temporary record and changes nothing in the game's own data.
std::string JugadaPendiente::textoJugada(const DatosPartida& partida, bool acertada, bool verde1, bool verde2,
                                         bool verde3, bool verde4, const std::string& puntosNaranja, bool hayRoboPuntos,
                                         bool comodinDescubierto, int puntos) {
    // The order of the calls below is the member order of the text, as each member is new to this
    // record. The words and "version" come last, added while serializing.
    Jugada jugada;
    jugada.agregarTexto("idPartida", partida.idPartida.c_str());
    jugada.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    // The server counts the turns spent on the word under "ronda".
    jugada.agregarEntero("ronda", partida.intentos);
    // Left out altogether when false, unlike the other flags, which are sent as 0 or 1.
    if (hayRoboPuntos) jugada.agregarEntero("hayRoboPuntos", 1);
    jugada.agregarEntero("numComodin0", partida.numComodin0);
    jugada.agregarEntero("numComodin1", partida.numComodin1);
    jugada.agregarEntero("numComodin2", partida.numComodin2);
    jugada.agregarEntero("numComodin3", partida.numComodin3);
    jugada.agregarEntero("acertada", acertada ? 1 : 0);
    // A solved word sends its hints cleared and leaves out "verdesComodin" and "mediaPalNaranja".
    // Otherwise the marks go as they are: only verde2 set gives [0,1,0,0].
    if (acertada) {
        jugada.setPuntosVerde({0, 0, 0, 0});
        jugada.agregarTexto("puntosNaranja", "");
    } else {
        jugada.setPuntosVerde({verde1 ? 1 : 0, verde2 ? 1 : 0, verde3 ? 1 : 0, verde4 ? 1 : 0});
        jugada.agregarTexto("puntosNaranja", puntosNaranja.c_str());
        jugada.setVerdesComodin(partida.verdesComodin);
        jugada.agregarTexto("mediaPalNaranja", partida.mediaPalNaranja.c_str());
    }
    // An uncovered star counts only for a word not solved.
    jugada.agregarEntero("comodinDescubierto", comodinDescubierto && !acertada ? 1 : 0);
    // A copy, because the game record is const and its points must stay as they were.
    engine::ValueVector puntosRonda = partida.puntosPartida1;
    // Rounds count from 1 and the list from 0: with ronda 2 and puntos 35, points of 10, 0, 0, 0
    // become 10, 35, 0, 0. A round of 0, or one beyond the list, changes nothing.
    if (partida.ronda >= 1 && static_cast<std::size_t>(partida.ronda) <= puntosRonda.size()) {
        puntosRonda[static_cast<std::size_t>(partida.ronda) - 1] = engine::Value(puntos);
    }
    jugada.setPuntosPartida1(puntosRonda);
    jugada.setAccion(Constantes::ACCION_TOMA_RESPUESTA);
    for (const auto& palabra : partida.palabrasPuestas) {
        // The text is copied with the allocator of jugada, because the array is later moved into
        // that record's document.
        rapidjson::Value texto(palabra.asString().c_str(), jugada.getAllocator());
        jugada.palabrasPuestas.PushBack(texto, jugada.getAllocator());
    }
    // The text is kept on the device, so the session token and device id stay out of it.
    return jugada.serializeSinCredenciales();
}

void JugadaPendiente::guardarDatos(const DatosPartida* partida, bool acertada, bool verde1, bool verde2, bool verde3,
                                   bool verde4, const std::string& puntosNaranja, bool hayRoboPuntos,
                                   bool comodinDescubierto, int puntos) {
    if (!partida) return;
    // The path is settled first, so no request is built for a game that cannot have a file.
    std::string ruta = rutaUsable(partida->idPartida);
    if (ruta.empty()) return;
    std::string texto = textoJugada(*partida, acertada, verde1, verde2, verde3, verde4, puntosNaranja, hayRoboPuntos,
                                    comodinDescubierto, puntos);
    if (!escribirDatos(ruta, texto)) engine::log("jugada pendiente: no se pudo guardar");
}

void JugadaPendiente::guardarResuelta(const DatosPartida* partida, bool hayRoboPuntos, int puntos) {
    // With acertada true, textoJugada() ignores the green and orange hints and sends
    // "comodinDescubierto" as 0, so the values passed for them here have no effect.
    guardarDatos(partida, true, false, false, false, false, "", hayRoboPuntos, false, puntos);
}

void JugadaPendiente::eliminarDatos(const std::string& idPartida) {
    std::string ruta = rutaUsable(idPartida);
    if (ruta.empty()) return;
    auto& ficheros = engine::FileUtils::getInstance();
    if (!ficheros.isFileExist(ruta)) return;
    // Success needs both: the removal reports it and the file is really gone.
    if (ficheros.removeFile(ruta) && !ficheros.isFileExist(ruta)) return;
    // A move the server already has must not be posted again: when the file stays, it is
    // emptied, which reads as no pending move.
    engine::log("jugada pendiente: no se pudo borrar");
    escribirDatos(ruta, "");
}
