#pragma once

#include "frame/Alertas.h"

namespace engine {
class Scene;
}

// The password recovery screen. For now a placeholder that shows its name and ignores the back
// key.
class PantallaRecuperarClave : public Alertas {
public:
    static engine::Scene* createScene();
    static PantallaRecuperarClave* create();
    bool init() override;

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}
};
