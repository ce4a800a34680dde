/*
 * Sums up the showing screen as one line of key=value pairs. verdict reads the screen, the
 * director and the realtime client, asks problemOf whether the player is stuck, and joins the
 * answers with tabs. Nothing is changed on the way, so it can be asked for again and the answers
 * compared.
 */
#include "soak/device/Verdict.h"

#include "frame/Alertas.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/scene/Director.h"
#include "platform/realtime/Client.h"
#include "play/boards/PantallaTableroAuto.h"
#include "play/boards/PantallaTableroBase.h"
#include "play/boards/PantallaTableroLive.h"
#include "play/rounds/PantallaPartidaAuto.h"
#include "play/rounds/PantallaPartidaLive.h"
#include "play/session/ObjPhoton.h"
#include "soak/device/Agent.h"

namespace soak {

namespace {

// The first check that matches wins, so a board with the loading indicator up and no touch reports
// only the indicator. The null check must stay first, since the later ones read through the
// pointer.
std::string problemOf(Alertas* screen) {
    if (!screen) return "no screen shows";
    const bool endpoint = dynamic_cast<PantallaPrincipal*>(screen) || dynamic_cast<PantallaTableroBase*>(screen) ||
                          dynamic_cast<PantallaPartidaLive*>(screen) || dynamic_cast<PantallaPartidaAuto*>(screen);
    if (!endpoint) return "the game ends on " + screenClass(screen);
    if (screen->hayCargando) return "the loading indicator stays up";
    if (screen->hayPopup && !screen->hayAlertaEnPantalla()) return "hayPopup is set without a popup";
    if (screen->hayPopupLobby && !screen->getChildByTag(Alertas::TAG_ALERTA_ESPERA))
        return "hayPopupLobby is set without the waiting popup";
    // Either kind of popup excuses a board or a between-rounds screen that takes no touch: the
    // popup is then what the player has to answer.
    const bool popup = screen->hayAlertaEnPantalla() || screen->hayPopupLobby;
    if (auto* board = dynamic_cast<PantallaTableroBase*>(screen); board && !board->tableroActivo && !popup)
        return "a board that takes nothing, with no popup";
    if (auto* base = dynamic_cast<PantallaPartidaBase*>(screen); base && !base->dejarPulsar && !popup)
        return "a screen between rounds that takes no touch";
    return "";
}

}  // namespace

std::string verdict(bool playerLeft) {
    Alertas* screen = showingScreen();
    auto& director = engine::Director::getInstance();
    std::string room;
    if (ObjPhoton* photon = ObjPhoton::getInstance()) {
        if (realtime::Client* client = photon->getListener()->getClient())
            room = client->getCurrentlyJoinedRoom().getName();
    }
    bool game = false;
    bool popup = false;
    // Built from addresses and flags, so replacing the scene, the screen or the popup changes the
    // text, as does raising or clearing one flag: "p--" becomes "---" when hayPopup falls.
    std::string state = std::to_string(reinterpret_cast<std::uintptr_t>(director.getRunningScene()));
    if (screen) {
        popup = screen->hayAlertaEnPantalla() || screen->hayPopupLobby;
        auto* live = dynamic_cast<PantallaPartidaLive*>(screen);
        // A PantallaPartidaLive whose game is over no longer needs the other player, so it reports
        // game=0.
        game = dynamic_cast<PantallaTableroLive*>(screen) || (live && !live->partidaTerminada);
        state += "/" + std::to_string(reinterpret_cast<std::uintptr_t>(screen)) + "/" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(screen->fondoAlerta.get())) + "/" +
                 (screen->hayPopup ? "p" : "-") + (screen->hayPopupLobby ? "l" : "-") +
                 (screen->hayCargando ? "c" : "-");
    }
    if (director.hasEnded()) state += "/ended";
    // An app that has ended has no screen to be stuck on; without this test it could be reported
    // as "no screen shows".
    const std::string problem = director.hasEnded() ? "" : problemOf(screen);
    return "screen=" + screenClass(screen) + "\tproblem=" + problem + "\troom=" + room +
           "\tgame=" + (game ? "1" : "0") + "\tpopup=" + (popup ? "1" : "0") + "\tstate=" + state +
           "\tleft=" + (playerLeft ? "1" : "0");
}

}  // namespace soak
