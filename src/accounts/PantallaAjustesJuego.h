#pragma once

#include "frame/Alertas.h"
#include "frame/ToquesPantalla.h"

namespace engine {
class Scene;
}

// The game and notification options: eight check boxes, each bound to one bool of the store,
// and the button of the notification-tone picker. Sound effects and hiding the chat concern
// the game; the other six concern notifications, which the Java side owns: a master switch and
// five options under it, with the tone button among them. Every change is stored at once, and a
// notification option is also handed to the Java side ("1" on, "0" off). With notifications off
// the rows under the switch are invisible and inert. The back icon and the back key return to
// the settings menu.
class PantallaAjustesJuego : public Alertas {
public:
    // The fade of the rows under the master switch.
    static constexpr float kDuracionFundido = 0.2f;

    static engine::Scene* createScene();
    static PantallaAjustesJuego* create();
    bool init() override;

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}

private:
    PantallaAjustesJuego();
    friend class CreacionPantalla;

    ToquesPantalla toques_;
};
