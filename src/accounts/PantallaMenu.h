#pragma once

#include "frame/Alertas.h"

namespace engine {
class Scene;
}

// The menu. For now a placeholder that shows its name and ignores the back key.
class PantallaMenu : public Alertas {
public:
    static engine::Scene* createScene();
    static PantallaMenu* create();
    bool init() override;

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}
};
