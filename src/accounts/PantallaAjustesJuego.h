#pragma once

#include "frame/Alertas.h"

namespace engine {
class Scene;
}

// The game and notification settings. For now a placeholder that shows its name and ignores the
// back key.
class PantallaAjustesJuego : public Alertas {
public:
    static engine::Scene* createScene();
    static PantallaAjustesJuego* create();
    bool init() override;

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}
};
