/*
 * Runs the screen between the rounds of a bot game. Until the game is over, the play button hands
 * the same record on to the bot board; after that it starts a timed opponent search. The search is
 * a delayed action: if it ends without a cancel, crearPartidaAuto asks for a word, and
 * recibirPalabraAuto turns the reply into a fresh record and replaces this screen with a new one.
 * busquedaActiva and hayPopupLobby block a second press meanwhile, and busqueda_ tells an outdated
 * timer from the current one. Drawing, touches and the back key are set up through EntreRondas,
 * and the answer to its leave question arrives in onConfirmar.
 */
#include "play/rounds/PantallaPartidaAuto.h"

#include <string>

#include "core/config/Constantes.h"
#include "core/net/ExcepcionTexto.h"
#include "core/net/HacerPeticion.h"
#include "core/records/PartidaLive.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "core/util/PublicidadAdmob.h"
#include "core/util/Utilidades.h"
#include "frame/CapasPopup.h"
#include "frame/CreacionPantalla.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/CallFuncN.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/EaseBackOut.h"
#include "platform/engine/actions/Move.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/Liveness.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/EventListenerTouchOneByOne.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "play/boards/PantallaTableroAuto.h"
#include "play/rounds/EntreRondas.h"
#include "play/session/InicioPartidaLive.h"

using engine::Vec2;

namespace {

// Compared with accion in onConfirmar, so it has to match the text that goes with the leave
// question of EntreRondas::atras; with any other text, confirming would only clear accion and the
// player would stay here.
const char* const kAbandonar = "ABANDONAR";
// The search lasts a whole number of seconds from this range.
constexpr int kBusquedaMinima = 5;
constexpr int kBusquedaVariable = 10;

}  // namespace

engine::Scene* PantallaPartidaAuto::createScene(PartidaLive* partida) {
    return CreacionPantalla::escenaConFisica(create(partida));
}

PantallaPartidaAuto* PantallaPartidaAuto::create(PartidaLive* partida) {
    PublicidadAdmob::quitarPublicidadBanner();
    return CreacionPantalla::crear<PantallaPartidaAuto>(partida);
}

// The record is stored before the null check, which reads the member and not the argument. The
// flags are set before the drawing, and the drawing needs a record, so the null case leaves before
// it.
bool PantallaPartidaAuto::init(PartidaLive* record) {
    PantallaBase::init();
    esTiempoReal = false;
    setPartida(record);
    dejarPulsar = true;
    busquedaActiva = false;
    visibleSize = engine::Director::getInstance().getVisibleSize();
    if (!partida) {
        engine::log("PantallaPartidaAuto sin partida");
        // Leaving is queued as an action and not called here, so init still returns true and the
        // caller gets a screen it can put in a scene.
        runAction(engine::CallFunc::create([this] { irPantallaPrincipal(); }));
        return true;
    }
    EntreRondas::instalarTeclaAtras(*this);
    ponerDatosPartida();
    return true;
}

void PantallaPartidaAuto::ponerDatosPartida() {
    PantallaPartidaBase::ponerDatosPartida();
    // The bot has no social picture: its avatar is the letter of its name. No room to leave at
    // the end, and none to look at.
    EntreRondas::poner(*this, false, nullptr);
}

// The round is not changed here: the board gets the record as it stands. With the game over, a
// press is ignored while a search or its popup is still there.
void PantallaPartidaAuto::pulsarJugar() {
    if (!partida) return;
    if (partidaTerminada) {
        // One search at a time.
        if (busquedaActiva || hayPopupLobby) return;
        mostrarAlertaLobbyAuto();
        return;
    }
    engine::log("ronda antes de entrar en tablero %d y turno %d", partida->getRonda(), partida->getMiTurno());
    engine::Director::getInstance().replaceScene(PantallaTableroAuto::createScene(partida));
}

void PantallaPartidaAuto::gestionarMovimiento(const char* /*datos*/, int /*puntos*/, bool /*cambioTurno*/) {
    engine::log("PantallaPartidaAuto::gestionarMovimiento");
}

// ---- the simulated opponent search

void PantallaPartidaAuto::mostrarAlertaLobbyAuto() {
    engine::log("mostrarAlertaLobbyAuto");
    busquedaActiva = true;
    // The action below captures this number. For example, the first search takes 1, its cancel
    // raises the counter to 2 and a second search takes 3; when the first timer fires it compares
    // 1 with 3 and does nothing.
    const int esta = ++busqueda_;
    // The remainder runs from 0 to 9, so the wait is 5 to 14 seconds; a random 27, for instance,
    // leaves 7 and gives 12.
    const int espera = kBusquedaMinima + engine::Random::next() % kBusquedaVariable;
    runAction(engine::Sequence::create({engine::DelayTime::create(static_cast<float>(espera)),
                                        engine::CallFuncN::create([this, esta](engine::Node* n) {
                                            // A cancelled search ends without effect, also when another one started
                                            // meanwhile.
                                            if (esta == busqueda_) crearPartidaAuto(n);
                                        })}));
    hayPopupLobby = true;

    auto [fondo, capa] = CapasPopup::crear(CapasPopup::ALPHA_ESPERA, visibleSize, visibleSize.height);
    fondo->setTag(TAG_ALERTA_ESPERA);
    // The bot has no social picture: its letter avatar.
    engine::Sprite* cancelar = ponerContenidoEspera(capa, partida ? partida->getNombre() : "", "");

    addChild(fondo, Z_ALERTA);
    // Held weakly, because the popup can be gone before crearPartidaAuto looks for it; there is
    // then nothing to remove.
    popupBusqueda_ = fondo;
    engine::WeakRef<engine::LayerColor> overlay(fondo);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this, overlay](engine::Touch* touch, engine::Event* event) {
        // The popup goes 0.2 s later; the search ends now, so its end cannot come in between.
        if (!onTouchLobby(touch, event, overlay.get())) return false;
        busquedaActiva = false;
        // Clearing busquedaActiva alone would not be enough: a new search sets it to true again,
        // and the old timer, still pending, would then pass the check in crearPartidaAuto.
        ++busqueda_;
        return true;
    };
    engine::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(listener, cancelar);
    capa->runAction(engine::EaseBackOut::create(engine::MoveTo::create(CapasPopup::DURACION_ENTRADA, Vec2(0, 0))));
}

void PantallaPartidaAuto::crearPartidaAuto(engine::Node* /*nodo*/) {
    if (!busquedaActiva || !partida) return;
    // One search, one word request.
    busquedaActiva = false;
    Utilidades::trackGoogleAnalytics("PARTIDA AUTO");
    // A popup shown over the search goes too, without a result (an open chat stops).
    if (hayPopup) descartarAlerta();
    hayPopup = false;
    // Cleared before the reply is known, since pulsarJugar refuses to search while it is set;
    // after a failed request the player can press play again.
    hayPopupLobby = false;
    if (engine::LayerColor* popup = popupBusqueda_.get()) removeChild(popup, true);
    engine::log("empezamos partida auto");

    // The same bot as the finished game.
    Usuario peticion;
    peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    peticion.setIdioma(BDLocal::getStringForKey(BDLocal::IDIOMA_PANEL).c_str());
    peticion.setAccion(Constantes::ACCION_DAME_PALABRA);
    peticion.setIdJugador2(partida->getIdUsuario());
    peticion.setNombre(partida->getNombre());
    mostrarCargando();
    HacerPeticion::peticion(
        peticion.serialize(),
        engine::bindAlive(this, [this](engine::network::HttpClient* client, engine::network::HttpResponse* response) {
            recibirPalabraAuto(client, response);
        }));
}

void PantallaPartidaAuto::recibirPalabraAuto(engine::network::HttpClient* /*client*/,
                                             engine::network::HttpResponse* response) {
    // This method owns the new record's first reference and gives it up on both ways out. On
    // failure that happens only after getMensaje has been read from it.
    auto* nueva = new PartidaLive();
    ocultarCargando();
    try {
        Utilidades::recibirDatos(response, nueva, true);
    } catch (const ExcepcionTexto&) {
        // The count is taken before the increment: failures 1 to 20 see 0 to 19 and only hide the
        // loading indicator, while the 21st sees 20 and shows the message.
        const int fallos = reintentos++;
        if (fallos >= MAX_REINTENTOS) mostrarAlerta(nueva->getMensaje(), "", "", "");
        nueva->release();
        return;
    }
    // Must come before createScene, whose init draws the screen from the record straight away.
    InicioPartidaLive::empezarContraBot(*nueva);
    engine::Director::getInstance().replaceScene(createScene(nueva));
    // The new screen holds its own reference by now, so dropping this one leaves the record alive
    // for as long as the screen needs it.
    nueva->release();
}

// ---- popup results

void PantallaPartidaAuto::onConfirmar() {
    PantallaPartidaBase::onConfirmar();
    engine::log("onConfirmar ACCION  %s", accion.c_str());
    if (accion != kAbandonar) {
        accion = "";
        return;
    }
    // The round decides the way out: in round 2 the main screen opens directly, in round 3 the
    // give-up is sent first. Without a record there is nothing to report, so it also leaves
    // directly.
    if (partida && partida->getRonda() > 2) {
        // Reported as given up; the reply, whatever it holds, opens the main screen.
        partida->setRonda(5);
        mandarPalabraFin();
        return;
    }
    mostrarCargando();
    irPantallaPrincipal();
}

void PantallaPartidaAuto::onCancel() {
    PantallaPartidaBase::onCancel();
}
