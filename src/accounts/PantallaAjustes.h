#pragma once

#include "frame/Alertas.h"

namespace engine {
class Scene;
}

// The settings menu. For now a placeholder that shows its name and ignores the back key.
class PantallaAjustes : public Alertas {
public:
    static engine::Scene* createScene();
    static PantallaAjustes* create();
    bool init() override;

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}
};
