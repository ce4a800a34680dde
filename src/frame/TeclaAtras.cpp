/*
 * Turns key releases on a screen into a step to its parent, a popup's cancel, or nothing. Both
 * public methods register through escuchar, which ties the listener to the node; instalar then
 * leaves the decision to soltarAtras, while alSoltar runs its action directly. The popup and
 * loading flags are read at each release, not when the listener is installed.
 */
#include "frame/TeclaAtras.h"

#include <utility>

#include "core/util/PublicidadAdmob.h"
#include "frame/Alertas.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/EventListenerKeyboard.h"

namespace {

using KeyCode = engine::EventKeyboard::KeyCode;

void soltarAtras(Alertas* pantalla, TeclaAtras::Modo modo, const std::function<void()>& alPadre) {
    engine::log("ESCAPE");
    bool ocupada = pantalla->hayPopup || pantalla->hayCargando;
    if (modo == TeclaAtras::Modo::SALIR_SIEMPRE || !ocupada) {
        if (alPadre) alPadre();
        engine::log("ATRAS");
        return;
    }
    engine::log("CANCEL");
    // Loading wins over a popup: with both up in CERRAR_POPUP nothing closes. Past this line a
    // popup is certainly up and nothing is loading.
    if (modo == TeclaAtras::Modo::ESPERAR_POPUP || pantalla->hayCargando) return;
    PublicidadAdmob::ponerVisibleBanner();
    pantalla->atrasEnPopup();
}

void escuchar(engine::Node* pantalla, std::function<void(KeyCode)> alSoltarTecla) {
    auto* teclas = engine::EventListenerKeyboard::create();
    teclas->onKeyReleased = [alSoltarTecla = std::move(alSoltarTecla)](KeyCode tecla, engine::Event*) {
        alSoltarTecla(tecla);
    };
    engine::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(teclas, pantalla);
}

}  // namespace

void TeclaAtras::instalar(Alertas* pantalla, Modo modo, std::function<void()> alPadre,
                          std::function<void(KeyCode)> alSoltar) {
    if (!pantalla) return;
    // The raw screen pointer relies on the listener being bound to that same node.
    escuchar(pantalla, [pantalla, modo, alPadre = std::move(alPadre), alSoltar = std::move(alSoltar)](KeyCode tecla) {
        // Runs before the back key is judged, so any change it makes to the popup or loading flags
        // already counts for this release.
        if (alSoltar) alSoltar(tecla);
        if (tecla == KeyCode::KEY_BACK) soltarAtras(pantalla, modo, alPadre);
    });
}

void TeclaAtras::alSoltar(engine::Node* pantalla, std::function<void()> accion) {
    if (!pantalla) return;
    escuchar(pantalla, [accion = std::move(accion)](KeyCode tecla) {
        if (tecla == KeyCode::KEY_BACK && accion) accion();
    });
}
