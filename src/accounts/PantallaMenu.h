#pragma once

#include "frame/Alertas.h"

namespace engine {
class Scene;
}

// The player's menu: rows to the settings menu, the friends and enemies menu, the player's own
// totals, the finished games and the ranking menu, and two icons that open the game's pages on
// two social networks outside the app. Its way back is the main screen.
class PantallaMenu : public Alertas {
public:
    static engine::Scene* createScene();
    static PantallaMenu* create();
    bool init() override;

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}
};
