#pragma once

#include "frame/Alertas.h"

namespace engine {
class Scene;
}

// The social-network friends to play or invite. For now a placeholder that shows its name and
// ignores the back key.
class PantallaNuevaPartidaAmigosFB : public Alertas {
public:
    static engine::Scene* createScene();
    static PantallaNuevaPartidaAmigosFB* create();
    bool init() override;

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}
};
