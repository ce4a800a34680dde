#pragma once

#include "frame/Alertas.h"

namespace engine {
class Scene;
}

// The sign-up screen. For now a placeholder that shows its name and ignores the back key.
class PantallaNuevoUsuario : public Alertas {
public:
    static engine::Scene* createScene();
    static PantallaNuevoUsuario* create();
    bool init() override;

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}
};
