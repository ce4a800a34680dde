#pragma once

#include "frame/Alertas.h"

namespace engine {
class Scene;
}

// The friends of the trivia game to notify. For now a placeholder that shows its name and ignores
// the back key.
class PantallaNuevaPartidaAmigosBrelquist : public Alertas {
public:
    static engine::Scene* createScene();
    static PantallaNuevaPartidaAmigosBrelquist* create();
    bool init() override;

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}
};
