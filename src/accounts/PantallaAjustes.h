#pragma once

#include "frame/Alertas.h"

namespace engine {
class Scene;
}

// The settings menu: rows to the user settings and to the game and notification settings, and
// the log-out, which leaves the device as a first start does and shows the entry screen. Its
// way back is the menu.
class PantallaAjustes : public Alertas {
public:
    static engine::Scene* createScene();
    static PantallaAjustes* create();
    bool init() override;

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    // The log-out, at once and without a question: the Java side is told ("logoutFB" with the
    // stored own id), the whole local store is cleared, the first-run values are marked as not
    // written and the own id as none (-1), the main screen's pushed-refresh handlers go, and
    // the entry screen is shown, which writes the first-run values again. Files outside the
    // store (pending moves, cached pictures) stay; the real-time client is left as it is.
    void cerrarSesion();
};
