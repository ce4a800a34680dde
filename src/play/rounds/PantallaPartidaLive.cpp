#include "play/rounds/PantallaPartidaLive.h"

#include <string>

#include "core/records/PartidaLive.h"
#include "core/store/BDLocal.h"
#include "core/util/PublicidadAdmob.h"
#include "frame/CreacionPantalla.h"
#include "frame/EtiquetasPopup.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/2d/TextureCache.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/realtime/Client.h"
#include "play/boards/PantallaTableroLive.h"
#include "play/rounds/EntreRondas.h"
#include "play/session/InicioPartidaLive.h"
#include "play/session/LoadBalancingListener.h"

using engine::Vec2;
using realtime::ClientState;

namespace {

const char* const kAbandonar = "ABANDONAR";
const char* const kPartidaNueva = "PARTIDA_NUEVA";
const char* const kNoRevancha = "NOREVANCHA";
const char* const kSalir = "SALIR";
const char* const kCuentaAtras = "cuentaAtras";
constexpr float kTick = 1.0f;

bool sinConexion(ClientState estado) {
    return estado == ClientState::Disconnected || estado == ClientState::Uninitialized ||
           estado == ClientState::PeerCreated;
}

}  // namespace

engine::Scene* PantallaPartidaLive::createScene(PartidaLive* partida) {
    return CreacionPantalla::escenaConFisica(create(partida));
}

PantallaPartidaLive* PantallaPartidaLive::create(PartidaLive* partida) {
    PublicidadAdmob::quitarPublicidadBanner();
    return CreacionPantalla::crear<PantallaPartidaLive>(partida);
}

PantallaPartidaLive::~PantallaPartidaLive() {
    // A newer screen's start handler stays.
    if (LoadBalancingListener* l = listener())
        if (l->onEmpezar.isBoundBy(*this)) l->onEmpezar.clear();
}

bool PantallaPartidaLive::init(PartidaLive* record) {
    PantallaBase::init();
    setPartida(record);
    cuentaAtrasActiva = false;
    revanchaPedida = false;
    dejarPulsar = true;
    esTiempoReal = true;
    segundos = 0;
    visibleSize = engine::Director::getInstance().getVisibleSize();
    if (!partida) {
        engine::log("PantallaPartidaLive sin partida");
        runAction(engine::CallFunc::create([this] { irPantallaPrincipal(); }));
        return true;
    }
    EntreRondas::instalarTeclaAtras(*this);
    engine::TextureCache::getInstance().removeAllTextures();

    LoadBalancingListener* l = listener();
    if (l && l->getClient() && sinConexion(l->getClient()->getState())) {
        if (partida->getRonda() >= 5) {
            // The game is over and its room is left anyway: the client connects when the player
            // asks for the rematch, not before, and the result stays in view.
            engine::log("partida terminada sin conexion");
        } else {
            yoDesconectado = true;
            mostrarAlertaConexion("yo_perdido_conexion");
            desconectado();
            l->connect(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO).c_str());
        }
    }
    ponerDatosPartida();
    return true;
}

void PantallaPartidaLive::ponerDatosPartida() {
    PantallaPartidaBase::ponerDatosPartida();
    EntreRondas::poner(*this, true, [this] {
        if (LoadBalancingListener* l = listener())
            l->onEmpezar.bind(*this, [this](const char* json, int idPartida) { onEmpezar(json, idPartida); });
        engine::Label* etiqueta = ponerEtiqueta("", 36, Vec2(240, 34));
        etiqueta->setVisible(false);
        etiquetaCuentaAtras = etiqueta;
    });
    LoadBalancingListener* l = listener();
    realtime::Client* cliente = l ? l->getClient() : nullptr;
    if (partidaTerminada) {
        // The end of the leave disconnects the client while the screen stays.
        if (l && !l->abandonRoom()) engine::log("fin de partida sin sala");
        return;
    }
    // The other player has already gone: closing the alert leaves the room for the main screen.
    if (cliente && cliente->getIsInGameRoom() && cliente->getCurrentlyJoinedRoom().getPlayerCount() == 1) {
        accion = kSalir;
        mostrarAlerta("contrario_salido", "alerta_borrar_partida.png", "", "");
    }
}

// ---- the play button and the start countdown

void PantallaPartidaLive::pulsarJugar() {
    if (!partida) return;
    LoadBalancingListener* l = listener();
    if (partidaTerminada) {
        // One rematch search at a time.
        if (hayPopupLobby) return;
        mostrarAlertaLobby(partida->getNombre(), partida->getIdFb());
        if (!l || !l->getClient()) return;
        const ClientState estado = l->getClient()->getState();
        if (estado == ClientState::Connected || estado == ClientState::JoinedLobby) {
            // Already connected, so no connection will come to start the road.
            onConectado(true, false);
        } else {
            l->connect(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO).c_str());
        }
        return;
    }
    if (l) l->mandarEmpezarPalabra();
    if (cuentaAtrasActiva) {
        irTablero();
        return;
    }
    empezarCuentaAtras();
    if (btJugar) btJugar->setVisible(false);
    EtiquetasPopup::imagen(this, "cuadrado_info.png", Vec2(240, 150));
    // A literal, the same in every language.
    engine::Label* esperando = ponerEtiqueta("Esperando al oponente...", 36, Vec2(240, 150), engine::Size::ZERO, false);
    esperando->setOpacity(200);
}

void PantallaPartidaLive::empezarPalabra() {
    engine::log("EMPEZAMOS PARTIDA partidalive %d", cuentaAtrasActiva ? 1 : 0);
    // A press kept in the room's cache from a round already played has nothing to start.
    if (!partida || partidaTerminada) return;
    if (cuentaAtrasActiva) {
        irTablero();
        return;
    }
    empezarCuentaAtras();
}

void PantallaPartidaLive::empezarCuentaAtras() {
    cuentaAtrasActiva = true;
    segundos = SEGUNDOS_CUENTA_ATRAS;
    if (engine::Label* etiqueta = etiquetaCuentaAtras.get()) {
        etiqueta->setString(std::to_string(segundos));
        etiqueta->setVisible(true);
    }
    schedule([this](float dt) { cuentaAtras(dt); }, kTick, kCuentaAtras);
}

void PantallaPartidaLive::cuentaAtras(float /*dt*/) {
    if (segundos < 1) {
        irTablero();
        return;
    }
    --segundos;
    if (engine::Label* etiqueta = etiquetaCuentaAtras.get()) etiqueta->setString(std::to_string(segundos));
}

void PantallaPartidaLive::irTablero() {
    if (abriendoTablero_ || !partida) return;
    abriendoTablero_ = true;
    unschedule(kCuentaAtras);
    engine::Director::getInstance().replaceScene(PantallaTableroLive::createScene(partida));
}

void PantallaPartidaLive::desconectado() {
    if (cuentaAtrasActiva) unschedule(kCuentaAtras);
}

void PantallaPartidaLive::reconectado() {
    // Scheduling again only changes the interval of a running tick: the rate never doubles.
    if (cuentaAtrasActiva && !abriendoTablero_) schedule([this](float dt) { cuentaAtras(dt); }, kTick, kCuentaAtras);
}

void PantallaPartidaLive::gestionarMovimiento(const char* /*datos*/, int /*puntos*/, bool /*cambioTurno*/) {
    engine::log("PantallaPartidaLive::gestionarMovimiento");
}

// ---- the rematch

void PantallaPartidaLive::onEmpezar(const char* json, int idPartida) {
    engine::log("Soy segundo JSON = %s", json ? json : "");
    if (!esperandoInicio) {
        engine::log("inicio no esperado");
        return;
    }
    PartidaLive* nueva = InicioPartidaLive::leerInicio(json, idPartida);
    if (!nueva) return;
    // A record without a language of its own is played in this game's.
    PartidaLive leido;
    leido.deserializeDeOtroJugador(json);
    if (!InicioPartidaLive::esIdiomaDeJuego(leido.getIdioma()) && InicioPartidaLive::esIdiomaDeJuego(idioma))
        nueva->reemplazarTexto("idioma", idioma.c_str());
    esperandoInicio = false;
    engine::Director::getInstance().replaceScene(createScene(nueva));
    nueva->release();
}

void PantallaPartidaLive::llegaRevancha(bool respuesta) {
    if (respuesta) {
        // After the first acceptance the record is let go with the word request.
        if (!partida) return;
        if (revanchaPedida) {
            partidaNueva();
        } else {
            revanchaPedida = true;
        }
        return;
    }
    engine::log("llega NOREVANCHA");
    if (hayPopup) descartarAlerta();
    accion = kNoRevancha;
    mostrarAlerta("contrario_no_juega", "alerta_borrar_partida.png", partida ? partida->getNombre() : "", "");
}

// ---- popup results

void PantallaPartidaLive::onConfirmar() {
    PantallaPartidaBase::onConfirmar();
    engine::log("onConfirmar ACCION  %s", accion.c_str());
    if (accion == kAbandonar) {
        // The base's leave is the only one; its end opens the main screen.
        mostrarCargando();
    } else {
        accion = "";
    }
}

void PantallaPartidaLive::onCancel() {
    PantallaPartidaBase::onCancel();
    engine::log("onCancel ACCION  %s ", accion.c_str());
    if (accion == kPartidaNueva) {
        accion = "";
    } else if (accion == kNoRevancha) {
        accion = "";
        salirDeLaSala(true);
    }
}

void PantallaPartidaLive::onCancelPartidaTR() {
    hayPopupLobby = false;
    LoadBalancingListener* l = listener();
    if (l && l->getClient() && l->getClient()->getIsInGameRoom()) {
        // The road that reached the room has cleared partidaTerminada: the end of the leave
        // opens the main screen.
        salirDeLaSala(true);
        return;
    }
    // The search has no room to leave yet.
    irPantallaPrincipal();
}
