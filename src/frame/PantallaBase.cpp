#include "frame/PantallaBase.h"

#include "platform/engine/base/Log.h"
#include "play/session/ObjPhoton.h"
#include "play/session/SlotOwner.h"

namespace {
constexpr float kIntervaloTick = 0.01f;
constexpr const char* kClaveTick = "PantallaBase::tick";
}  // namespace

PantallaBase::PantallaBase() {
    schedule([this](float dt) { tick(dt); }, kIntervaloTick, engine::kRepeatForever, 0, kClaveTick);
    if (ObjPhoton* photon = ObjPhoton::getInstance()) {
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

const SlotOwner& PantallaBase::propietarioSinPantalla() {
    // Never destroyed: slots may still hold its binding when static objects go away.
    static const SlotOwner* propietario = new SlotOwner();
    return *propietario;
}
