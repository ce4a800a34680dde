#pragma once

#include "frame/Alertas.h"

namespace engine {
class Scene;
}

// The new-game menu. For now a placeholder that shows its name and ignores the back key.
class PantallaNuevaPartida : public Alertas {
public:
    static engine::Scene* createScene();
    static PantallaNuevaPartida* create();
    bool init() override;

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}
};
