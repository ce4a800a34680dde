/*
 * Builds game records through the app's own parser, opens the screens between rounds on them, and
 * reads the outcome from the running scene and the simulated cloud. Both opening methods get their
 * record from registro and release it once the screen is made. The remaining helpers work on
 * whatever screen and client are current, so a screen has to be opened first.
 */
#include "play/rounds/EntornoEntreRondas.h"

#include "core/records/PartidaLive.h"
#include "core/store/BDLocal.h"
#include "frame/Alertas.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/LayerColor.h"
#include "platform/realtime/Protocol.h"
#include "play/rounds/PantallaPartidaAuto.h"
#include "play/rounds/PantallaPartidaLive.h"
#include "play/session/LoadBalancingListener.h"
#include "play/session/ObjPhoton.h"
#include "support/Frames.h"
#include "support/SceneDriver.h"
#include "support/WidgetDriver.h"

namespace torvi_test {

void EntornoEntreRondas::SetUp() {
    EntornoJuegoBase::SetUp();
    BDLocal::setStringForKey(BDLocal::IDIOMA_PANEL, "es");
}

PartidaLive* EntornoEntreRondas::registro(const Partida& p, const std::string& nombre, int idRival) {
    auto* partida = new PartidaLive();
    // The strings are pasted in unescaped, so a name or order must hold no quote or backslash. The
    // word "perro" and joker position 3 are the same for each record.
    std::string texto = R"({"idUsuario":)" + std::to_string(idRival) + R"(,"nombre":")" + nombre + R"(","idFB":")" +
                        p.idFB + R"(","palabra":"perro","idioma":")" + p.idioma + R"(","posComodin":3,"idPartida":)" +
                        std::to_string(p.idPartida) + R"(,"ordenPublicidad":")" + p.orden + R"("})";
    partida->deserializeDeOtroJugador(texto.c_str());
    // Points and words are added one by one from the front: mios {100, 50} makes two calls, an
    // empty list none. The round is set separately, so the caller keeps it in step with the lists.
    for (int puntos : p.mios) partida->agregarPuntosPartida1(puntos);
    for (int puntos : p.suyos) partida->agregarPuntosPartida2(puntos);
    for (const std::string& palabra : p.palabras) partida->agregarPalabra(palabra.c_str());
    partida->setRonda(p.ronda);
    partida->setMiTurno(1);
    return partida;
}

PantallaPartidaLive* EntornoEntreRondas::abrirLive(const Partida& p, bool appPrimero) {
    // A new client, as a new process has it: whatever an earlier screen left it doing is gone.
    ObjPhoton::resetForTests();
    // Must follow the reset, which would otherwise discard the client just seated, and precede the
    // screen, which opens with the players already in the room.
    sentarConLeo(appPrimero);
    PartidaLive* partida = registro(p);
    auto* pantalla = open<PantallaPartidaLive>(PantallaPartidaLive::createScene(partida));
    partida->release();
    return pantalla;
}

PantallaPartidaAuto* EntornoEntreRondas::abrirAuto(const Partida& p) {
    PartidaLive* partida = registro(p, "lia", 31);
    auto* pantalla = open<PantallaPartidaAuto>(PantallaPartidaAuto::createScene(partida));
    partida->release();
    return pantalla;
}

engine::Label* EntornoEntreRondas::etiquetaEn(float x, float y) {
    engine::Scene* escena = engine::Director::getInstance().getRunningScene();
    if (!escena) return nullptr;
    // Looks exactly two levels below the scene, so labels inside a popup's own nodes are not
    // found. Coordinates are compared exactly, and the first match wins.
    for (engine::Node* pantalla : escena->getChildren())
        for (engine::Node* hijo : pantalla->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(hijo);
                label && label->getPosition().x == x && label->getPosition().y == y)
                return label;
    return nullptr;
}

std::size_t EntornoEntreRondas::eventos(int codigo) const {
    std::size_t n = 0;
    // A removal from the cache is also a RaiseEvent request, so one event raised and later removed
    // still counts as 1.
    for (const auto& e : cloud->requestsOf<realtime::protocol::RaiseEvent>(idApp()))
        if (e.code == codigo && e.options.eventCaching != realtime::EventCaching::RemoveFromRoomCache) ++n;
    return n;
}

void EntornoEntreRondas::hastaElCamino() {
    // Steps one frame at a time to stop on the first frame with a listener. A failed assertion
    // below leaves only this helper; the calling test runs on.
    for (int i = 0; i < 60 && !app()->getListenerPartidas(); ++i) frames(1);
    ASSERT_NE(app()->getListenerPartidas(), nullptr) << "no road was taken";
}

void EntornoEntreRondas::pulsarVerde() {
    auto* pantalla = showing<Alertas>();
    ASSERT_NE(pantalla, nullptr);
    engine::Node* popup = pantalla->fondoAlerta.get();
    ASSERT_NE(popup, nullptr) << "no popup is up";
    // Searched inside the popup only, because a button of the screen behind it may use the same
    // picture.
    engine::Node* boton = findByPicture("bt_verde.png", popup);
    ASSERT_NE(boton, nullptr) << sceneTree(popup);
    tap(boton);
    // Longer than the 0.2 s a popup takes to act on the touch, so its result has arrived on
    // return.
    advance(0.3);
}

}  // namespace torvi_test
