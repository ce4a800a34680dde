#pragma once

#include "frame/Alertas.h"

namespace engine {
class Scene;
}

// The search for a user by name. For now a placeholder that shows its name and ignores the back
// key.
class PantallaNuevaPartidaBuscarUsu : public Alertas {
public:
    static engine::Scene* createScene(bool amigo, bool nuevaPartida, int valor);
    static PantallaNuevaPartidaBuscarUsu* create(bool amigo, bool nuevaPartida, int valor);
    bool init(bool amigo, bool nuevaPartida, int valor);

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}
};
