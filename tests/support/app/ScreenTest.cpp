#include "support/app/ScreenTest.h"

#include <cmath>

#include "core/bridge/JavaBridge.h"
#include "core/config/Constantes.h"
#include "core/dictionary/Diccionario.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "frame/Alertas.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/io/UserDefault.h"
#include "platform/engine/scene/Application.h"
#include "platform/realtime/Transport.h"
#include "play/session/ObjPhoton.h"

namespace torvi_test {

void ScreenTest::resetProcessWide() {
    // The screens go first, while what they bound is still there.
    engine::Director::getInstance().resetForTests();
    ObjPhoton::resetForTests();
    realtime::Transport::setDefault(nullptr);
    JavaBridge::resetForTests();
    Diccionario::resetForTests();
    engine::Application::getInstance().setCurrentLanguage("es");
    Utilidades::resetTextTableForTests();
    Utilidades::instalarRutaNotificacion(nullptr);
    Alertas::instalarPantallaAmigosFB(nullptr);
    Constantes::LOGANDO_FB = false;
    Constantes::tiempoReal = false;
    engine::UserDefault::getInstance().clearAll();
    engine::Random::seed(1);
}

void ScreenTest::SetUp() {
    resetProcessWide();
    // The pictures and fonts of the screens are found through the start-up's search order.
    engine::FileUtils::getInstance().setSearchResolutionsOrder({"img", "img/letras", "img/letras_avatar", "fonts"});
    cloud = std::make_shared<realtime::Cloud>();
    realtime::Transport::setDefault(cloud);
    cloudTime_ = 0;
    pump_ = engine::Director::getInstance().addInboundPump([this] { everyFrame(); });
}

void ScreenTest::TearDown() {
    engine::Director::getInstance().removeInboundPump(pump_);
    resetProcessWide();
    peers_.clear();
    cloud.reset();
}

void ScreenTest::everyFrame() {
    auto now = static_cast<std::int64_t>(std::llround(engine::Director::getInstance().getTotalTime() * 1000));
    // The frame clock starts again from zero when a test resets the director.
    if (now < cloudTime_) cloudTime_ = now;
    if (now > cloudTime_) {
        cloud->advance(now - cloudTime_);
        cloudTime_ = now;
    }
    for (auto& jugador : peers_)
        if (cloud->pendingFor(jugador->id()) > 0) jugador->servicio();
}

Jugador& ScreenTest::peer(const std::string& nombre) {
    peers_.push_back(std::make_unique<Jugador>(cloud, nombre));
    return *peers_.back();
}

const TestJavaHost::Message* ScreenTest::javaSent(const std::string& name) {
    const auto& messages = java().messages();
    for (auto it = messages.rbegin(); it != messages.rend(); ++it)
        if (it->name == name) return &*it;
    ADD_FAILURE() << "the app sent no \"" << name << "\" to the Java side; it sent: " << java().names();
    return nullptr;
}

void ScreenTest::javaAnswers(const std::string& selector, const engine::Value& params) {
    java().answer(selector, params);
    // One frame delivers the answer, which starts the handler as an action on its target node;
    // an action started during a frame runs in the next one.
    frames(2);
}

void ScreenTest::signIn(int idUsuario, const std::string& nombre) {
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, idUsuario);
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, nombre);
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, "dispositivo-1");
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "ficha-1");
}

}  // namespace torvi_test
