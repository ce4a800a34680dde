#pragma once

#include "frame/Alertas.h"

namespace engine {
class Scene;
}

// The small menu that opens the player's list of friends or of enemies (blocked players), with
// this menu as those lists' way back. Its own way back is the menu.
class PantallaMenuAmigosEnemigos : public Alertas {
public:
    // The way back that the friend and enemy lists are opened with, which leads them back here.
    static constexpr int VOLVER_AQUI = 1;

    static engine::Scene* createScene();
    static PantallaMenuAmigosEnemigos* create();
    bool init() override;

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}
};
