#pragma once

#include "frame/Alertas.h"

namespace engine {
class Scene;
}

// The entry screen of a device without an account. For now a placeholder that shows its name and
// ignores the back key.
class PantallaEntrada : public Alertas {
public:
    static engine::Scene* createScene();
    static PantallaEntrada* create();
    bool init() override;

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}
};
