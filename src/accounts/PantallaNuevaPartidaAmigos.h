#pragma once

#include "frame/Alertas.h"

namespace engine {
class Scene;
}

// The list of friends or enemies. For now a placeholder that shows its name and ignores the back
// key.
class PantallaNuevaPartidaAmigos : public Alertas {
public:
    static engine::Scene* createScene(bool soyAmigo, int dondeVolver);
    static PantallaNuevaPartidaAmigos* create(bool soyAmigo, int dondeVolver);
    bool init(bool soyAmigo, int dondeVolver);

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}
};
