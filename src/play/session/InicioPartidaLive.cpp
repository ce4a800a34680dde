/*
 * Builds the two records that open a real-time game and checks what came over the network before
 * using it. On the master's side the reply's word is checked, the shared values are settled, event
 * 2 goes out and then the same values are written into the reply itself. The other side turns that
 * event back into a fresh record through the same word, position and language checks. The bot game
 * needs no partner, so it only completes the reply.
 */
#include "play/session/InicioPartidaLive.h"

#include "core/json/LectorJson.h"
#include "core/records/PartidaLive.h"
#include "core/store/BDLocal.h"
#include "platform/engine/base/Log.h"
#include "play/session/LoadBalancingListener.h"
#include "play/session/SorteoPartidaLive.h"

namespace {

constexpr int kPosComodinMin = 2;
constexpr int kPosComodinMax = 4;

bool esPosComodin(int posicion) {
    return posicion >= kPosComodinMin && posicion <= kPosComodinMax;
}

}  // namespace

bool InicioPartidaLive::esPalabraDeJuego(const std::string& palabra) {
    // The size counts bytes and the loop takes lower case only: "perro" passes, "Perro" does not.
    if (palabra.size() != 5) return false;
    for (char c : palabra)
        if (c < 'a' || c > 'z') return false;
    return true;
}

bool InicioPartidaLive::esIdiomaDeJuego(const std::string& idioma) {
    return idioma == "es" || idioma == "en" || idioma == "nl";
}

std::string InicioPartidaLive::idiomaDeJuego(const std::string& idioma) {
    if (esIdiomaDeJuego(idioma)) return idioma;
    // The stored value is checked too: given "fr", a stored "nl" yields "nl", while a stored "fr"
    // yields "es".
    std::string guardado = BDLocal::getStringForKey(BDLocal::IDIOMA_PANEL);
    return esIdiomaDeJuego(guardado) ? guardado : "es";
}

bool InicioPartidaLive::empezarComoMaster(PartidaLive& respuesta, LoadBalancingListener& listener) {
    return empezarComoMaster(respuesta, listener, SorteoPartidaLive::sortear());
}

bool InicioPartidaLive::empezarComoMaster(PartidaLive& respuesta, LoadBalancingListener& listener,
                                          const SorteoPartidaLive& sorteo) {
    const std::string palabra = respuesta.getPalabra();
    // Tested before anything is sent or set, so after a false answer the other player has heard
    // nothing.
    if (!esPalabraDeJuego(palabra)) {
        engine::log("palabra del servidor no valida");
        return false;
    }
    const rapidjson::Value& datos = respuesta.getDocumento();
    int posComodin = sorteo.posComodin;
    // A reply position outside the range counts as none: with 7 in the reply and 3 drawn, both
    // sides play with 3.
    if (LectorJson::tiene(datos, "posComodin") && esPosComodin(LectorJson::numero(datos, "posComodin")))
        posComodin = LectorJson::numero(datos, "posComodin");
    int idPartida = sorteo.idPartida;
    // Zero is a usable id; a null or negative one gives way to the draw.
    if (LectorJson::tieneNoNulo(datos, "idPartida") && LectorJson::numero(datos, "idPartida") >= 0)
        idPartida = LectorJson::numero(datos, "idPartida");
    const std::string idioma = idiomaDeJuego(respuesta.getIdioma());

    // Filled field by field, so nothing else in the reply travels to the other player. The game id
    // goes beside the record, as a value of the event.
    PartidaLive paraElOtro;
    paraElOtro.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    paraElOtro.agregarTexto("nombre", BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO).c_str());
    paraElOtro.setIdFb(BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_FB).c_str());
    paraElOtro.agregarTexto("palabra", palabra.c_str());
    paraElOtro.agregarTexto("idioma", idioma.c_str());
    paraElOtro.agregarEntero("posComodin", posComodin);
    engine::log("manda a slave %s", paraElOtro.serializeSinCredenciales().c_str());
    listener.mandarEmpezar(paraElOtro, idPartida);

    respuesta.setMiTurno(1);
    respuesta.setRonda(1);
    // These members may already be in the reply, and readers take the first of a name, so a second
    // one added behind it would go unread.
    respuesta.reemplazarTexto("idioma", idioma.c_str());
    respuesta.reemplazarEntero("posComodin", posComodin);
    respuesta.reemplazarEntero("idPartida", idPartida);
    return true;
}

PartidaLive* InicioPartidaLive::leerInicio(const char* json, int idPartida) {
    PartidaLive leido;
    // The null test must come first, and the object test must precede the reads by member name
    // below.
    if (!json || !leido.deserializeDeOtroJugador(json) || !leido.getDocumento().IsObject()) {
        engine::log("inicio de partida ilegible");
        return nullptr;
    }
    const rapidjson::Value& datos = leido.getDocumento();
    const std::string palabra = LectorJson::texto(datos, "palabra");
    // A missing position reads as 0, which the range check then refuses.
    const int posComodin = LectorJson::numero(datos, "posComodin", 0);
    if (!esPalabraDeJuego(palabra) || !esPosComodin(posComodin) || idPartida < 0) {
        engine::log("inicio de partida no valido");
        return nullptr;
    }
    // Created only after every check has passed, so no refusal leaves a record to free.
    auto* partida = new PartidaLive();
    partida->setIdUsuario(LectorJson::numero(datos, "idUsuario"));
    partida->agregarTexto("nombre", LectorJson::textoPuntero(datos, "nombre"));
    partida->setIdFb(LectorJson::textoPuntero(datos, "idFB"));
    partida->agregarTexto("palabra", palabra.c_str());
    partida->agregarTexto("idioma", idiomaDeJuego(LectorJson::texto(datos, "idioma")).c_str());
    partida->agregarEntero("posComodin", posComodin);
    // The master sets 1, so one side starts with the turn and the other waits.
    partida->setMiTurno(0);
    partida->setRonda(1);
    partida->reemplazarEntero("idPartida", idPartida);
    return partida;
}

// Changes the reply in place; the starred position and the game id stay as the reply brought them.
void InicioPartidaLive::empezarContraBot(PartidaLive& respuesta) {
    engine::log("Soy master");
    respuesta.setMiTurno(1);
    // A reply with its own language keeps it: readers take the first member of a name.
    respuesta.agregarTexto("idioma", BDLocal::getStringForKey(BDLocal::IDIOMA_PANEL).c_str());
    respuesta.setIdFb("");
    respuesta.setRonda(1);
}
