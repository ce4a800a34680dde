/*
 * Keeps the real-time client serviced from a repeating timer and handles the Java side's answer
 * about a notification. The constructor starts the timer and binds the connection-lost slot;
 * mirarNotificacion registers a selector and sends the question, and recibirNotificacion drops the
 * selector and routes the answer. The real-time client may not exist, so its instance is tested
 * before use.
 */
#include "frame/PantallaBase.h"

#include "core/bridge/JavaBridge.h"
#include "core/util/Utilidades.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Value.h"
#include "play/session/ObjPhoton.h"
#include "play/session/SlotOwner.h"

namespace {
constexpr float kIntervaloTick = 0.01f;
constexpr const char* kClaveTick = "PantallaBase::tick";
constexpr const char* kGrupoNotificacion = "PantallaBaseSelectors";
}  // namespace

PantallaBase::PantallaBase() {
    schedule([this](float dt) { tick(dt); }, kIntervaloTick, engine::kRepeatForever, 0, kClaveTick);
    if (ObjPhoton* photon = ObjPhoton::getInstance()) {
        // Bound to the process-wide owner because the handler uses nothing of this screen and has
        // to outlive it.
        photon->getListener()->onPerdidoConexion.bind(propietarioSinPantalla(),
                                                      [] { engine::log("PantallaBase onPerdidoConexion"); });
    }
}

bool PantallaBase::init() {
    setTag(TAG_PANTALLA);
    return true;
}

void PantallaBase::tick(float /*dt*/) {
    if (ObjPhoton* photon = ObjPhoton::getInstance()) photon->getListener()->service();
}

void PantallaBase::mirarNotificacion(engine::Scene* /*escena*/) {
    engine::log("PantallaBase::mirarNotificacion");
    // Registered before the question is sent, so that even an immediate answer finds its receiver.
    JavaBridge::addSelector(
        kGrupoNotificacion, "recibirNotificacion",
        [this](engine::Node* nodo, const engine::Value& valor) { recibirNotificacion(nodo, valor); }, this);
    JavaBridge::send("mirarNotificacion");
}

void PantallaBase::recibirNotificacion(engine::Node* /*nodo*/, const engine::Value& valor) {
    engine::log("PantallaBase::recibirNotificacion");
    // Dropped before the answer is examined, so an answer that is not a map also ends the wait;
    // hearing another takes a new mirarNotificacion.
    JavaBridge::removeSelectorsInGroup(kGrupoNotificacion);
    if (valor.getType() != engine::Value::Type::MAP) return;
    std::string idPartida = JavaBridge::textoDe(valor, "ID_PARTIDA");
    engine::log("PARAM_ID_PARTIDA %s", idPartida.c_str());
    Utilidades::irPantallaNotificacion(idPartida);
}

const SlotOwner& PantallaBase::propietarioSinPantalla() {
    // Never destroyed: slots may still hold its binding when static objects go away.
    static const SlotOwner* propietario = new SlotOwner();
    return *propietario;
}
