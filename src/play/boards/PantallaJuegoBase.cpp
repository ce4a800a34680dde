#include "play/boards/PantallaJuegoBase.h"

#include <rapidjson/document.h>

#include "core/config/Constantes.h"
#include "core/net/HacerPeticion.h"
#include "core/records/PartidaLive.h"
#include "core/store/BDLocal.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/Liveness.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/LayerColor.h"
#include "platform/realtime/Client.h"
#include "play/session/ListenerPartidas.h"
#include "play/session/LoadBalancingListener.h"
#include "play/session/ObjPhoton.h"

namespace {

const char* const kSalir = "SALIR";
const char* const kDesconectado = "DESCONECTADO";
const char* const kRecuperar = "RECUPERAR";
const char* const kAbandonar = "ABANDONAR";

}  // namespace

PantallaJuegoBase::PantallaJuegoBase() {
    LoadBalancingListener* l = ObjPhoton::crearSiNoExiste()->getListener();
    // In this order; onEmpezar (event 2) is bound by the real-time between-rounds screen only.
    l->onAbandonado.bind(*this, [this] { onAbandonado(); });
    l->onAbandonadoYo.bind(*this, [this] { onAbandonadoYo(); });
    l->onDesconectado.bind(*this, [this] { onDesconectado(); });
    l->onRejoin.bind(*this, [this](bool vuelve) { onRejoin(vuelve); });
    l->onPerdidoConexion.bind(*this, [this] { onPerdidoConexion(); });
    l->onMovimiento.bind(*this,
                         [this](const char* datos, int puntos, bool cambio) { onMovimiento(datos, puntos, cambio); });
    l->onRevancha.bind(*this, [this](bool respuesta) { onRevancha(respuesta); });
    l->onEmpezarPalabra.bind(*this, [this] { onEmpezarPalabra(); });
    l->onConectado.bind(*this, [this](bool enLobby, bool enSala) { onConectado(enLobby, enSala); });
    l->onUnido.bind(*this, [this](int id, const char* nombre, const char* idFB) { onUnido(id, nombre, idFB); });
}

PantallaJuegoBase::~PantallaJuegoBase() {
    if (LoadBalancingListener* l = listener()) {
        // A newer screen's bindings stay: only the slots still bound to this screen are emptied.
        auto vaciar = [this](auto& slot) {
            if (slot.isBoundBy(*this)) slot.clear();
        };
        vaciar(l->onAbandonado);
        vaciar(l->onAbandonadoYo);
        vaciar(l->onDesconectado);
        vaciar(l->onRejoin);
        vaciar(l->onPerdidoConexion);
        vaciar(l->onMovimiento);
        vaciar(l->onRevancha);
        vaciar(l->onEmpezarPalabra);
        vaciar(l->onConectado);
        vaciar(l->onUnido);
        // The matchmaking callbacks go when they are this screen's (bound with it as their
        // owner), not a newer screen's.
        ListenerPartidas* road = l->getListenerPartidas();
        if (road && (road->onGameStart.isBoundBy(*this) || road->onNoRandom.isBoundBy(*this) ||
                     road->onEsperando.isBoundBy(*this)))
            l->retirarListenerPartidas(road);
    }
    setPartida(nullptr);
}

void PantallaJuegoBase::setPartida(PartidaLive* nueva) {
    if (nueva == partida) return;
    if (nueva) nueva->retain();
    if (partida) partida->release();
    partida = nueva;
}

LoadBalancingListener* PantallaJuegoBase::listener() {
    ObjPhoton* photon = ObjPhoton::getInstance();
    return photon ? photon->getListener() : nullptr;
}

ListenerPartidas* PantallaJuegoBase::instalarListenerPartidas() {
    LoadBalancingListener* l = listener();
    if (!l) return nullptr;
    auto nuevo = std::make_unique<ListenerPartidas>();
    ListenerPartidas* instalado = nuevo.get();
    l->setListenerPartidas(std::move(nuevo));
    return instalado;
}

void PantallaJuegoBase::irPantallaPrincipal() {
    engine::Director::getInstance().replaceScene(PantallaPrincipal::createScene(0, nullptr));
}

engine::Node* PantallaJuegoBase::popupEspera() const {
    if (!hayPopupLobby) return nullptr;
    // The connection-lost popup carries the same tag: it is the current popup's overlay.
    for (engine::Node* hijo : getChildren()) {
        if (hijo->getTag() == TAG_ALERTA_ESPERA && hijo != fondoAlerta.get()) return hijo;
    }
    return nullptr;
}

bool PantallaJuegoBase::rivalInactivoEnLaSala() {
    LoadBalancingListener* l = listener();
    realtime::Client* client = l ? l->getClient() : nullptr;
    if (!client || !client->getIsInGameRoom()) return false;
    const int propio = client->getLocalPlayer().getNumber();
    for (const realtime::Player& jugador : client->getCurrentlyJoinedRoom().getPlayers())
        if (jugador.getNumber() != propio && jugador.getIsInactive()) return true;
    return false;
}

void PantallaJuegoBase::quitarPreguntaPorFinDePartida() {
    if (!hayPopup) return;
    engine::log("el popup se va con la partida");
    descartarAlerta();
}

bool PantallaJuegoBase::popupDeConexion() const {
    engine::LayerColor* fondo = fondoAlerta.get();
    return hayPopup && fondo && fondo->getTag() == TAG_ALERTA_ESPERA;
}

void PantallaJuegoBase::onEnter() {
    Alertas::onEnter();
    // The wait for an inactive player is an action of the screen that started it; a screen that
    // replaces it (the next round, the board) would otherwise go on with a player who never
    // comes back, and nothing would end the game.
    if (esTiempoReal && !partidaTerminada && !rivalDesconectado && rivalInactivoEnLaSala()) {
        engine::log("el contrario sigue inactivo");
        onDesconectado();
    }
}

// ---- the game's virtual operations: nothing happens here

void PantallaJuegoBase::gestionarMovimiento(const char* /*datos*/, int /*puntos*/, bool /*cambioTurno*/) {}
void PantallaJuegoBase::empezarPalabra() {}
void PantallaJuegoBase::llegaRevancha(bool /*respuesta*/) {}
void PantallaJuegoBase::desconectado() {}
void PantallaJuegoBase::reconectado() {}

// ---- leaving the room

void PantallaJuegoBase::salirDeLaSala(bool conCargando) {
    if (conCargando) mostrarCargando();
    LoadBalancingListener* l = listener();
    if (l && l->abandonRoom()) return;
    // No room to leave, so no end of the leave will come to take the screen on.
    engine::log("abandonar sin sala");
    if (conCargando) ocultarCargando();
    if (esTiempoReal) trasSalirDeLaSala();
}

void PantallaJuegoBase::trasSalirDeLaSala() {
    if (partidaTerminada) {
        if (LoadBalancingListener* l = listener())
            if (realtime::Client* client = l->getClient()) client->disconnect();
        return;
    }
    accion = kSalir;
    irPantallaPrincipal();
}

// ---- slot handlers

void PantallaJuegoBase::onAbandonado() {
    engine::log("onAbandonado %d", partidaTerminada ? 1 : 0);
    if (partidaTerminada) return;
    if (engine::Node* espera = popupEspera()) {
        hayPopupLobby = false;
        removeChild(espera, true);
        mostrarAlerta("rechazo_partida", "alerta_borrar_partida.png", "", "");
        salirDeLaSala(false);
        return;
    }
    if (!partida) return;
    quitarPreguntaPorFinDePartida();
    if (partida->getRonda() < 3) {
        accion = kSalir;
        mostrarAlerta("contrario_salido", "alerta_borrar_partida.png", "", "");
        return;
    }
    partida->setRonda(5);
    mandarPalabraFin();
}

void PantallaJuegoBase::onAbandonadoYo() {
    if (!esTiempoReal) return;
    engine::log("onAbandonadoYo %d", partidaTerminada ? 1 : 0);
    trasSalirDeLaSala();
}

void PantallaJuegoBase::onDesconectado() {
    engine::log("onDesconectado");
    if (!esTiempoReal || partidaTerminada) return;
    rivalDesconectado = true;
    mostrarAlertaConexion("usuario_perdido_conexion");
    desconectado();
    // Each inactivity has a wait of its own; none is ever cancelled, and timeout() does nothing
    // once the other player is back.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(ESPERA_RIVAL_INACTIVO), engine::CallFunc::create([this] { timeout(); })}));
    if (LoadBalancingListener* l = listener()) l->mandarPing();
}

void PantallaJuegoBase::onRejoin(bool vuelve) {
    engine::log("onRejoin");
    if (!vuelve || !esTiempoReal) return;
    // Only a player who was seen to go can come back: from any other, the event would take
    // away the popup that is up (a question, a result) and say so for nothing.
    if (!rivalDesconectado) {
        engine::log("rejoin de un jugador que no se fue");
        return;
    }
    rivalDesconectado = false;
    // The connection-lost popup goes at once, with no result.
    if (hayPopup) descartarAlerta();
    mostrarAlerta("usuario_reconexion", "alerta_nueva_partida.png", "", "");
    reconectado();
}

void PantallaJuegoBase::onPerdidoConexion() {
    if (!esTiempoReal) return;
    engine::log("onPerdidoConexion");
    if (partidaTerminada) return;
    yoDesconectado = true;
    mostrarAlertaConexion("yo_perdido_conexion");
    desconectado();
    // Every later disconnection or connection error comes back here and connects again.
    if (LoadBalancingListener* l = listener())
        l->connect(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO).c_str());
}

void PantallaJuegoBase::onMovimiento(const char* datos, int puntos, bool cambioTurno) {
    if (!esTiempoReal) return;
    const char* texto = datos ? datos : "";
    engine::log("datos %s, puntos %d, cambioTurno %d", texto, puntos, cambioTurno ? 1 : 0);
    gestionarMovimiento(texto, puntos, cambioTurno);
}

void PantallaJuegoBase::onRevancha(bool respuesta) {
    if (!esTiempoReal) return;
    llegaRevancha(respuesta);
}

void PantallaJuegoBase::onEmpezarPalabra() {
    if (!esTiempoReal) return;
    empezarPalabra();
}

// ---- the end of a game that cannot go on

void PantallaJuegoBase::timeout() {
    if (!rivalDesconectado) return;
    if (hayPopup) descartarAlerta();
    if (!partida) return;
    if (partida->getRonda() >= 3) {
        partida->setRonda(5);
        mandarPalabraFin();
        return;
    }
    mostrarAlerta("usuario_desconexion", "alerta_sin_conexion.png", "", "");
    accion = kDesconectado;
}

std::string PantallaJuegoBase::textoPeticionDamePalabra(PartidaLive& partida, const char* marcaAbandono) {
    PartidaLive peticion;
    peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    peticion.agregarEntero("idJugador2", partida.getIdUsuario());
    peticion.agregarTexto("idioma", partida.getIdioma());
    peticion.setAccion(Constantes::ACCION_DAME_PALABRA);
    peticion.agregarEntero("ronda", partida.getRonda() - 1);
    if (marcaAbandono) peticion.agregarEntero(marcaAbandono, 1);

    auto& memoria = peticion.getAllocator();
    rapidjson::Value puntos1(rapidjson::kArrayType);
    for (int puntos : partida.getPuntosPartida1()) puntos1.PushBack(puntos, memoria);
    peticion.agregar("puntosPartida1", puntos1);
    rapidjson::Value puntos2(rapidjson::kArrayType);
    for (int puntos : partida.getPuntosPartida2()) puntos2.PushBack(puntos, memoria);
    peticion.agregar("puntosPartida2", puntos2);
    rapidjson::Value palabras(rapidjson::kArrayType);
    for (const std::string& palabra : partida.getPalabras())
        palabras.PushBack(rapidjson::Value(palabra.c_str(), memoria), memoria);
    palabras.PushBack(rapidjson::Value(partida.getPalabra(), memoria), memoria);
    peticion.agregar("palabras", palabras);
    // The common form: the record's own (empty) array fields are not added a second time.
    return peticion.BaseBean::serialize();
}

void PantallaJuegoBase::mandarPalabraFin() {
    if (!partida) return;
    mostrarCargando();
    std::string texto = textoPeticionDamePalabra(*partida, esTiempoReal ? "abandono" : "abandonoAuto");
    HacerPeticion::peticion(texto, engine::bindAlive(this, [this](engine::network::HttpClient* client,
                                                                  engine::network::HttpResponse* response) {
                                recibirPalabraFin(client, response);
                            }));
}

void PantallaJuegoBase::recibirPalabraFin(engine::network::HttpClient* /*client*/,
                                          engine::network::HttpResponse* /*response*/) {
    ocultarCargando();
    // The reply is not read: a refusal or a lost connection ends the game as well.
    if (!esTiempoReal) {
        irPantallaPrincipal();
        return;
    }
    quitarPreguntaPorFinDePartida();
    if (rivalDesconectado) {
        mostrarAlerta("usuario_desconexion", "alerta_sin_conexion.png", "", "");
        accion = kDesconectado;
    } else {
        accion = kSalir;
        mostrarAlerta("contrario_salido", "alerta_borrar_partida.png", "", "");
    }
}

// ---- popup results

void PantallaJuegoBase::onCancel() {
    engine::log("OnCancel %s", accion.c_str());
    if (accion == kSalir || accion == kDesconectado) {
        salirDeLaSala(true);
    } else if (accion == kRecuperar) {
        irPantallaPrincipal();
    }
}

void PantallaJuegoBase::onConfirmar() {
    engine::log("PantallaJuegoBase::onConfirmar %s", accion.c_str());
    if (accion == kAbandonar) salirDeLaSala(false);
}
