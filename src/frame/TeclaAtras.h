#pragma once

#include <functional>

#include "platform/engine/input/EventKeyboard.h"

class Alertas;

namespace engine {
class Node;
}

// The back key of a screen: a keyboard listener on the screen that acts when the back key is
// released and ignores every other key. It writes "ESCAPE" on every release of the back key,
// then "ATRAS" when it has left for the parent, or "CANCEL" when a popup or the loading
// indicator kept it from leaving.
class TeclaAtras {
public:
    TeclaAtras() = delete;

    enum class Modo {
        // With no popup and no loading indicator up: to the parent. With the loading indicator
        // up: nothing. With a popup up: the banner ad is shown again and the popup closes as its
        // own cancel button closes it (onCancel 0.2 s later); the screen stays.
        CERRAR_POPUP,
        // While a popup or the loading indicator is up: nothing. Otherwise to the parent.
        ESPERAR_POPUP,
        // To the parent, whatever is showing.
        SALIR_SIEMPRE,
    };

    // Installs the listener on the screen. `alPadre` replaces the running scene with the
    // screen's parent. `alSoltar`, when given, hears the release of every key first.
    static void instalar(Alertas* pantalla, Modo modo, std::function<void()> alPadre,
                         std::function<void(engine::EventKeyboard::KeyCode)> alSoltar = {});

    // A back key of the screen's own, without the log lines: a keyboard listener on the node
    // that runs the action when the back key is released and ignores every other key.
    static void alSoltar(engine::Node* pantalla, std::function<void()> accion);
};
