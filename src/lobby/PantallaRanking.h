#pragma once

#include "frame/Alertas.h"

namespace engine {
class Scene;
}

// One top list. For now a placeholder that shows its name and ignores the back key.
class PantallaRanking : public Alertas {
public:
    static engine::Scene* createScene(int tipo);
    static PantallaRanking* create(int tipo);
    bool init(int tipo);

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}
};
