#pragma once

#include "frame/Alertas.h"

namespace engine {
class Scene;
}

// The login screen. For now a placeholder that shows its name and ignores the back key.
class PantallaLogin : public Alertas {
public:
    static engine::Scene* createScene();
    static PantallaLogin* create();
    bool init() override;

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}
};
