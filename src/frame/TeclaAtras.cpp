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
    if (modo == TeclaAtras::Modo::ESPERAR_POPUP || pantalla->hayCargando) return;
    PublicidadAdmob::ponerVisibleBanner();
    pantalla->atrasEnPopup();
}

}  // namespace

void TeclaAtras::instalar(Alertas* pantalla, Modo modo, std::function<void()> alPadre,
                          std::function<void(KeyCode)> alSoltar) {
    if (!pantalla) return;
    auto* teclas = engine::EventListenerKeyboard::create();
    teclas->onKeyReleased = [pantalla, modo, alPadre = std::move(alPadre), alSoltar = std::move(alSoltar)](
                                KeyCode tecla, engine::Event*) {
        if (alSoltar) alSoltar(tecla);
        if (tecla == KeyCode::KEY_BACK) soltarAtras(pantalla, modo, alPadre);
    };
    engine::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(teclas, pantalla);
}
