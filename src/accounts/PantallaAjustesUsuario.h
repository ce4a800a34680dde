#pragma once

#include "frame/Alertas.h"

namespace engine {
class Scene;
}

// The account settings. For now a placeholder that shows its name and ignores the back key.
class PantallaAjustesUsuario : public Alertas {
public:
    static engine::Scene* createScene();
    static PantallaAjustesUsuario* create();
    bool init() override;

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}
};
