/*
 * Starts a game against a chosen opponent by one of two roads. In turns, pedirPartida() posts the
 * request and recibirPartida() opens the main screen once the reply is accepted. In real time,
 * partidaTiempoReal() sends a notice and changes the screen at once, provided tiempoRealListo()
 * finds a connection; otherwise sinConexion() schedules an alert. enCurso_ covers the wait between
 * a turn-based request and its reply, and pantalla_ carries the indicator, the delayed action and
 * the alerts.
 */
#include "accounts/EleccionRival.h"

#include "accounts/FormularioCuenta.h"
#include "core/config/Constantes.h"
#include "core/net/HacerPeticion.h"
#include "core/records/Amigo.h"
#include "core/records/Partidas.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "frame/Alertas.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/realtime/Client.h"
#include "play/session/ObjPhoton.h"

namespace {

// The kind of main screen that arranges a real-time game with a chosen player.
constexpr int kPartidaConAmigo = 2;

}  // namespace

bool EleccionRival::porTurnos() {
    // With tiempoReal false the stored choice is not even read, so an old real-time preference has
    // no effect.
    return !Constantes::tiempoReal || BDLocal::getBoolForKey(BDLocal::BD_LOCAL_JUEGO_TURNOS);
}

bool EleccionRival::tiempoRealListo() {
    ObjPhoton* photon = ObjPhoton::getInstance();
    LoadBalancingListener* listener = photon ? photon->getListener() : nullptr;
    realtime::Client* cliente = listener ? listener->getClient() : nullptr;
    // Without a client the state reads as not even initialised.
    const int estado = cliente ? static_cast<int>(cliente->getState()) : 0;
    engine::log("Estaod conexion %d %d", estado, 3);
    return cliente && (cliente->getState() == realtime::ClientState::Connected ||
                       cliente->getState() == realtime::ClientState::JoinedLobby);
}

std::string EleccionRival::peticionPartidaUsuario(int idJugador2) {
    Usuario peticion;
    peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    peticion.setNombre(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO).c_str());
    peticion.setIdJugador2(idJugador2);
    peticion.setIdioma(BDLocal::getStringForKey(BDLocal::IDIOMA_PANEL).c_str());
    peticion.setAccion(Constantes::ACCION_PARTIDA_USUARIO);
    return peticion.serialize();
}

void EleccionRival::elegir(const Amigo& rival) {
    if (enCurso_) return;
    if (porTurnos()) {
        pedirPartida(peticionPartidaUsuario(rival.idUsuario), true);
        return;
    }
    if (!tiempoRealListo()) {
        sinConexion();
        return;
    }
    partidaTiempoReal(rival.nombre, rival.idFB, rival.idUsuario, "PARTIDA REAL");
}

void EleccionRival::pedirPartida(const std::string& peticion, bool conCargando) {
    // Tested here as well as in elegir() because this method is public and can be called with a
    // ready request, without passing through elegir().
    if (enCurso_) return;
    enCurso_ = true;
    if (conCargando) pantalla_->mostrarCargando();
    // The lambda holds a bare `this`, while the object given to bindAlive is the screen. This
    // object must therefore live as long as pantalla_ does.
    HacerPeticion::peticion(peticion,
                            engine::bindAlive(pantalla_, [this](auto*, auto* response) { recibirPartida(response); }));
    Utilidades::trackGoogleAnalytics("PARTIDA TURNOS");
}

void EleccionRival::recibirPartida(engine::network::HttpResponse* response) {
    // Cleared before the reply is judged, so a refused or failed request leaves the player free to
    // pick again.
    enCurso_ = false;
    pantalla_->ocultarCargando();
    Partidas respuesta;
    if (!FormularioCuenta::respuestaAceptada(response, respuesta)) {
        alerta(respuesta.getMensaje(), "");
        return;
    }
    engine::log("creada bien");
    engine::Director::getInstance().replaceScene(PantallaPrincipal::createScene(0, nullptr));
}

void EleccionRival::partidaTiempoReal(const std::string& nombre, const std::string& idFB, int idJugador2,
                                      const char* evento) {
    const std::string idioma = BDLocal::getStringForKey(BDLocal::IDIOMA_PANEL);
    // The main screen reads the record while it starts and keeps nothing of it.
    auto* rival = new Usuario();
    rival->autorelease();
    rival->setNombre(nombre.c_str());
    rival->setIdFb(idFB.c_str());
    rival->setIdioma(idioma.c_str());

    Usuario aviso;
    aviso.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    aviso.setNombre(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO).c_str());
    aviso.setIdJugador2(idJugador2);
    aviso.setIdioma(idioma.c_str());
    aviso.setAccion(Constantes::ACCION_NOTIFICACION_TR);
    // No callback: the outcome of the notice is not awaited, and the screen changes whether or not
    // it arrives. This road leaves enCurso_ untouched.
    HacerPeticion::peticion(aviso.serialize(), nullptr);

    Utilidades::trackGoogleAnalytics(evento);
    engine::Director::getInstance().replaceScene(PantallaPrincipal::createScene(kPartidaConAmigo, rival));
}

void EleccionRival::sinConexion() {
    pantalla_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kEsperaSinConexion),
         engine::CallFunc::create([this] { alerta("error_conexion_appwrap", "alerta_sin_conexion.png"); })}));
}

void EleccionRival::alerta(const char* texto, const char* imagen) {
    // hayPopup is read before mostrarAlerta(), while it still tells of an earlier popup. In that
    // case the hook is skipped, but the call below is still made. The hook is optional, and
    // calling an empty std::function would throw, hence the second test.
    if (!pantalla_->hayPopup && antesDeAlerta) antesDeAlerta();
    pantalla_->mostrarAlerta(texto, imagen, "", "");
}
