/*
 * Shows the splash picture, waits, and then picks the next step from the stored user id. init()
 * schedules salir(), which registers a handler with JavaBridge before it sends the matching
 * question; the answer arrives later in getUID() or recibirNotificacion(). Both handlers clear the
 * shared group first, so no entry stays behind to take a later answer.
 */
#include "core/app/PantallaSplash.h"

#include <string>

#include "accounts/PantallaEntrada.h"
#include "core/bridge/JavaBridge.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "frame/CreacionPantalla.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Value.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/TransitionFade.h"

namespace {

// The flag that would send the player on without waiting; nothing in the app writes it.
constexpr const char* kTutorialInicial = "MOSTRAR_TUTO_INICIAL";

void fundirA(engine::Scene* escena) {
    engine::Director::getInstance().replaceScene(
        engine::TransitionFade::create(PantallaSplash::FUNDIDO, escena, engine::Color3B::BLACK));
}

}  // namespace

engine::Scene* PantallaSplash::scene() {
    return CreacionPantalla::escena(create());
}

PantallaSplash* PantallaSplash::create() {
    return CreacionPantalla::crear<PantallaSplash>();
}

PantallaSplash::~PantallaSplash() {
    engine::log("destruye splash");
}

bool PantallaSplash::init() {
    if (!Layer::init()) return false;
    engine::log("splash");
    auto& director = engine::Director::getInstance();
    // The visible area need not start at (0, 0), so its origin is added: origin (0, 40) with size
    // 480 x 720 gives the centre (240, 400).
    engine::Vec2 centro = director.getVisibleOrigin() +
                          engine::Vec2(director.getVisibleSize().width / 2, director.getVisibleSize().height / 2);
    engine::Sprite* fondo = engine::Sprite::create("splash.jpg");
    fondo->setPosition(centro);
    addChild(fondo, 0);
    // The wait is an action of this layer, so init() returns long before salir() runs.
    runAction(
        engine::Sequence::create({engine::DelayTime::create(ESPERA), engine::CallFunc::create([this] { salir(); })}));
    return true;
}

void PantallaSplash::salir() {
    // Ids count from 1: a stored 0 or a negative number means no account.
    if (BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO) < 1) {
        // Registered without a target because the fade starts right away: an entry tied to this
        // layer would be dropped with it, and a late answer would be lost.
        JavaBridge::addSelector(GRUPO, "getUID", &PantallaSplash::getUID);
        JavaBridge::send("getUID");
        // The answer is not waited for.
        fundirA(PantallaEntrada::createScene());
        return;
    }
    // Here the handler uses this, so the layer is passed as target and the handler cannot run once
    // the layer has gone.
    JavaBridge::addSelector(
        GRUPO, "recibirNotificacion",
        [this](engine::Node* nodo, const engine::Value& valor) { recibirNotificacion(nodo, valor); }, this);
    JavaBridge::send("mirarNotificacion");
}

void PantallaSplash::getUID(engine::Node* /*nodo*/, const engine::Value& valor) {
    JavaBridge::removeSelectorsInGroup(GRUPO);
    // A member absent from the map reaches the store as empty text.
    if (valor.getType() == engine::Value::Type::MAP) {
        std::string locale = JavaBridge::textoDe(valor, "locale");
        std::string uid = JavaBridge::textoDe(valor, "UID");
        engine::log("locale %s", locale.c_str());
        engine::log("UID %s", uid.c_str());
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_PAIS, locale);
        engine::log("pais %s", BDLocal::getStringForKey(BDLocal::BD_LOCAL_PAIS).c_str());
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, uid);
        return;
    }
    if (BDLocal::getBoolForKey(kTutorialInicial)) {
        engine::log("sale directo");
        fundirA(PantallaEntrada::createScene());
    }
}

void PantallaSplash::recibirNotificacion(engine::Node* /*nodo*/, const engine::Value& valor) {
    engine::log("PantallaSplash::recibirNotificacion");
    JavaBridge::removeSelectorsInGroup(GRUPO);
    // Any answer that is not a map, null included, means no notification and leads to the main
    // screen.
    if (valor.getType() == engine::Value::Type::MAP) {
        std::string idPartida = JavaBridge::textoDe(valor, "ID_PARTIDA");
        engine::log("PARAM_ID_PARTIDA %s", idPartida.c_str());
        engine::log("ID_JUGADOR %s", JavaBridge::textoDe(valor, "ID_JUGADOR").c_str());
        engine::log("datosPartida %s", JavaBridge::textoDe(valor, "datosPartida").c_str());
        Utilidades::irPantallaNotificacion(idPartida);
        return;
    }
    fundirA(PantallaPrincipal::createScene(0, nullptr));
}
