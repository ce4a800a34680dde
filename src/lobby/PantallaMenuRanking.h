#pragma once

#include "frame/Alertas.h"

namespace engine {
class Scene;
}

// The menu of the rankings. For now a placeholder that shows its name and ignores the back key.
class PantallaMenuRanking : public Alertas {
public:
    static engine::Scene* createScene();
    static PantallaMenuRanking* create();
    bool init() override;

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}
};
