// A random search that found nobody in 20 to 29 seconds becomes a game against the bot, shown
// under the name and id of an account drawn from the bot table.
#include "core/config/Constantes.h"
#include "core/net/ExcepcionTexto.h"
#include "core/net/HacerPeticion.h"
#include "core/records/PartidaLive.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "lobby/JugadoresBot.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/base/Liveness.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "play/rounds/PantallaPartidaAuto.h"
#include "play/session/InicioPartidaLive.h"
#include "play/session/ObjPhoton.h"

void PantallaPrincipal::crearPartidaAuto(engine::Node*) {
    // The waiting popup went (cancelled, the other player left, a game is opening elsewhere).
    if (!hayPopupLobby) return;
    if (ObjPhoton* photon = ObjPhoton::getInstance()) photon->getListener()->abandonRoom();
    Utilidades::trackGoogleAnalytics("PARTIDA AUTO");
    // A popup shown over the waiting popup goes with it, so that no overlay is left without its
    // popup state.
    if (hayPopup) descartarAlerta();
    hayPopup = false;
    hayPopupLobby = false;
    removeChildByTag(TAG_ALERTA_ESPERA, true);
    terminarBusqueda();
    engine::log("empezamos partida auto");

    const JugadorBot& bot = JugadoresBot::sortear();
    Usuario peticion;
    peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    peticion.setIdJugador2(bot.idUsuario);
    peticion.setNombre(bot.nombre);
    peticion.setIdioma(BDLocal::getStringForKey(BDLocal::IDIOMA_PANEL).c_str());
    peticion.setAccion(Constantes::ACCION_DAME_PALABRA);
    mostrarCargando();
    pidiendoPalabraAuto_ = true;
    HacerPeticion::peticion(peticion.serialize(), engine::bindAlive(this, [this](auto* client, auto* response) {
                                recibirPalabraAuto(client, response);
                            }));
}

void PantallaPrincipal::recibirPalabraAuto(engine::network::HttpClient*, engine::network::HttpResponse* response) {
    pidiendoPalabraAuto_ = false;
    ocultarCargando();
    auto* partida = new PartidaLive();
    try {
        Utilidades::recibirDatos(response, partida, true);
    } catch (const ExcepcionTexto&) {
        contarFalloPalabra(partida->getMensaje());
        partida->release();
        return;
    }
    InicioPartidaLive::empezarContraBot(*partida);
    engine::Director::getInstance().replaceScene(PantallaPartidaAuto::createScene(partida));
    partida->release();
}
