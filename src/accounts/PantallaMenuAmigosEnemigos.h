#pragma once

#include "frame/Alertas.h"

namespace engine {
class Scene;
}

// The menu of friends and enemies. For now a placeholder that shows its name and ignores the back
// key.
class PantallaMenuAmigosEnemigos : public Alertas {
public:
    static engine::Scene* createScene();
    static PantallaMenuAmigosEnemigos* create();
    bool init() override;

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}
};
