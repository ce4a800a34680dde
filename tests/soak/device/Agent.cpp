/*
 * Plays a device by looking at the running scene's screen and answering with taps and the back
 * key. act() waits out a reaction time whenever the situation key changes, then goes by priority:
 * a due departure, a popup, then what the kind of screen calls for. A departure can span several
 * calls: leave() presses the back key and sets leaving_, and answerPopup() confirms it later and
 * sets left_. One seeded generator feeds all the random choices, so an added or removed draw
 * shifts the ones after it.
 */
#include "soak/device/Agent.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "frame/Alertas.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "play/boards/PantallaTableroAlterno.h"
#include "play/boards/PantallaTableroBase.h"
#include "play/rounds/PantallaPartidaAuto.h"
#include "play/rounds/PantallaPartidaLive.h"
#include "soak/device/GameServerStandIn.h"
#include "support/SceneDriver.h"
#include "support/WidgetDriver.h"

namespace soak {

namespace {

// A visible node under a hidden ancestor is not shown, so the whole parent chain is checked; null
// counts as not shown.
bool shown(const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return node != nullptr;
}

// A key of what the player sees: when it changes, the player takes a moment before acting.
std::string situationOf(Alertas& screen) {
    // The address tells two screens of the same class apart, which the flags alone would not.
    std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(&screen));
    key += screen.hayPopup ? "p" : "-";
    key += screen.hayPopupLobby ? "l" : "-";
    key += screen.hayCargando ? "c" : "-";
    key += std::to_string(reinterpret_cast<std::uintptr_t>(screen.fondoAlerta.get()));
    if (auto* board = dynamic_cast<PantallaTableroBase*>(&screen)) {
        key += board->tableroActivo ? "a" : "-";
        key += std::to_string(board->numPalabrasPuestas);
        if (auto* alterno = dynamic_cast<PantallaTableroAlterno*>(board)) key += alterno->esMiTurno() ? "t" : "-";
    }
    return key;
}

}  // namespace

Alertas* showingScreen() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* screen = dynamic_cast<Alertas*>(child)) return screen;
    return nullptr;
}

std::string screenClass(const Alertas* screen) {
    if (!screen) return "";
    int status = 0;
    // __cxa_demangle() allocates its result with malloc, hence std::free as the deleter. If it
    // fails, the mangled name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*screen).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : typeid(*screen).name();
}

Agent::Agent(unsigned seed, double leaveAt) : random_(seed), leaveAt_(leaveAt) {}

bool Agent::chance(double p) {
    return std::uniform_real_distribution<double>(0, 1)(random_) < p;
}

double Agent::reaction() {
    double u = std::uniform_real_distribution<double>(0, 1)(random_);
    // Squaring u favours short delays: u = 0.5 gives 0.3 + 0.25 * 4 = 1.3 seconds, and the range
    // runs from 0.3 to 4.3.
    return 0.3 + u * u * 4;
}

void Agent::did(const std::string& what) {
    lastAction_ = what;
}

void Agent::act(double now) {
    Alertas* screen = showingScreen();
    if (!screen) return;
    const std::string situation = situationOf(*screen);
    // A change only starts the delay; the action comes on a later call, if the situation still
    // holds by then.
    if (situation != situation_) {
        situation_ = situation;
        nextAt_ = now + reaction();
        return;
    }
    if (now < nextAt_) return;
    // Set again before acting, so an unchanged situation gets one attempt per reaction time and
    // not one per frame.
    nextAt_ = now + reaction();
    if (screen->hayCargando) return;
    // Once leaving_ is set the confirmation popup is awaited, and another leave() here would press
    // the back key again instead of answering it.
    if (leaveAt_ >= 0 && now >= leaveAt_ && !left_ && !leaving_) {
        leave(*screen);
        return;
    }
    if (screen->hayAlertaEnPantalla()) {
        answerPopup(*screen, leaving_);
        return;
    }
    // The search goes on by itself.
    if (screen->hayPopupLobby) return;
    if (auto* board = dynamic_cast<PantallaTableroBase*>(screen)) {
        play(*board);
        return;
    }
    if (auto* live = dynamic_cast<PantallaPartidaLive*>(screen)) {
        if (!live->dejarPulsar) return;
        if (live->partidaTerminada) {
            // Drawn once and kept, so that later calls stick to the same choice. A player who
            // wants the rematch still goes home if the play button is not shown.
            if (rematch_ < 0) rematch_ = chance(0.6) ? 1 : 0;
            if (rematch_ == 1 && live->btJugar && shown(live->btJugar.get())) {
                did("asks for the rematch");
                torvi_test::tap(live->btJugar.get());
            } else if (live->btVolver) {
                did("goes home after the game");
                torvi_test::tap(live->btVolver.get());
            }
            return;
        }
        if (live->btJugar && shown(live->btJugar.get())) {
            did("presses play");
            torvi_test::tap(live->btJugar.get());
        }
        return;
    }
    if (auto* bot = dynamic_cast<PantallaPartidaAuto*>(screen)) {
        if (!bot->dejarPulsar) return;
        if (bot->btJugar && shown(bot->btJugar.get())) {
            did("presses play against the bot");
            torvi_test::tap(bot->btJugar.get());
        }
        return;
    }
    // The main screen waits; any other screen (a menu reached by a stray touch) goes back.
    if (dynamic_cast<PantallaPrincipal*>(screen)) return;
    did("goes back from " + screenClass(screen));
    torvi_test::backKey();
}

void Agent::leave(Alertas& screen) {
    if (screen.hayPopupLobby && !screen.hayAlertaEnPantalla()) {
        engine::Node* waiting = screen.getChildByTag(Alertas::TAG_ALERTA_ESPERA);
        if (engine::Node* cancel = waiting ? torvi_test::findByPicture("bt_verde.png", waiting) : nullptr) {
            did("cancels the search");
            torvi_test::tap(cancel);
            // The cancel needs no confirmation, so the departure is complete here. When no cancel
            // is found, left_ stays false and act() tries again later.
            left_ = true;
        }
        return;
    }
    if (dynamic_cast<PantallaTableroBase*>(&screen) || dynamic_cast<PantallaPartidaLive*>(&screen) ||
        dynamic_cast<PantallaPartidaAuto*>(&screen)) {
        // The back key asks whether to leave (or closes the popup up, as its cancel).
        did("leaves: the back key");
        // Read before the key press, which may change it. With no popup up, the key asks the
        // question that answerPopup() confirms; with one up, the key only closes it, leaving_
        // stays false and act() calls leave() again.
        leaving_ = !screen.hayPopup;
        torvi_test::backKey();
        return;
    }
    // Nothing to leave here.
    left_ = true;
}

void Agent::answerPopup(Alertas& screen, bool leaving) {
    engine::Sprite* yes = screen.btAceptar.get();
    engine::Sprite* main = screen.btPrincipal.get();
    if (leaving && yes && shown(yes)) {
        did("says yes to leaving");
        torvi_test::tap(yes);
        leaving_ = false;
        left_ = true;
        return;
    }
    // No yes button could be pressed for the departure, so it is called off for now; left_ is
    // still false, and act() starts it again.
    leaving_ = false;
    if (chance(0.1) || (!main && !yes)) {
        // A popup without buttons (the connection-lost one) waits a while before the back key.
        if (!main && !yes && !chance(0.2)) return;
        did("closes the popup with the back key");
        torvi_test::backKey();
        return;
    }
    // With both buttons shown, the back key takes 10% of the answers, yes 0.9 * 0.6 = 54% and the
    // main button the other 36%.
    if (yes && shown(yes) && chance(0.6)) {
        did("says yes");
        torvi_test::tap(yes);
    } else if (main && shown(main)) {
        did(yes ? "says no" : "closes the alert");
        torvi_test::tap(main);
    }
}

void Agent::play(PantallaTableroBase& board) {
    if (!board.tableroActivo || !board.capaTeclado || !shown(board.capaTeclado)) return;
    if (auto* alterno = dynamic_cast<PantallaTableroAlterno*>(&board); alterno && !alterno->esMiTurno()) return;
    if (chance(0.04)) {
        int kind = static_cast<int>(random_() % 4);
        // A joker that is missing or hidden does not use up the move: the player goes on to guess
        // a word.
        if (engine::Sprite* joker = board.botonesComodin[static_cast<std::size_t>(kind)]; joker && shown(joker)) {
            did("uses joker " + std::to_string(kind));
            torvi_test::tap(joker);
            return;
        }
    }
    const std::string word =
        chance(0.3) ? board.palabraBuena : GameServerStandIn::wordFor(static_cast<unsigned>(random_()));
    // What can be taken off the line goes; the hints stay.
    for (int i = 0; i < 5 && board.teclaBorrar; ++i) torvi_test::tap(board.teclaBorrar);
    // Read after the deletions, so it holds just what could not be taken off. The word is then cut
    // by length, without comparing letters: with "pe" kept, "perro" leaves "rro" to type.
    const std::string kept = board.palabraActual;
    std::string rest = word.size() > kept.size() ? word.substr(kept.size()) : "";
    for (char letter : rest)
        if (letter >= 'a' && letter <= 'z') torvi_test::tap(board.teclas[static_cast<std::size_t>(letter - 'a')]);
    did("guesses " + word);
    torvi_test::tap(board.botonEnviar);
}

}  // namespace soak
