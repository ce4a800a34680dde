#pragma once

#include "frame/Alertas.h"

namespace engine {
class Scene;
}

// The list of finished games. For now a placeholder that shows its name and ignores the back key.
class PantallaTerminadas : public Alertas {
public:
    static engine::Scene* createScene(bool);
    static PantallaTerminadas* create(bool);
    bool init(bool);

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}
};
