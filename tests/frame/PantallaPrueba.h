#pragma once

#include <string>
#include <vector>

#include "frame/Alertas.h"

namespace engine {
class Scene;
}

namespace torvi_test {

// The smallest real screen on the frame: it counts the results its popups report, the touches
// its own listener receives (it ignores them while a popup is up, as screens do) and, on the
// back key's release, takes the popup rule of the frame or else goes to its parent screen.
class PantallaPrueba : public Alertas {
public:
    // A scene holding a new screen; `conTag` runs PantallaBase::init() in its initialiser, as
    // the game screens do (menus do not).
    static engine::Scene* createScene(bool conTag = true, const std::string& nombre = "prueba");
    // The screen of the running scene, or null.
    static PantallaPrueba* enPantalla();

    bool init() override;
    void onCancel() override;
    void onConfirmar() override;
    void onCancelPartidaTR() override;
    void onAceptarComodin() override {}

    std::string nombre;
    bool conTag = true;
    // The pending question, read when a result comes in (as screens keep theirs).
    std::string accion;
    int cancelaciones = 0;
    int confirmaciones = 0;
    int cancelacionesTR = 0;
    std::vector<std::string> accionesVistas;
    // Touches that reached the screen's own listener, and those it acted on.
    int toquesRecibidos = 0;
    int toquesAtendidos = 0;
    // How often the back key took the screen to its parent.
    int vecesAlPadre = 0;
};

}  // namespace torvi_test
