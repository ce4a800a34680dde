#pragma once

#include "frame/Alertas.h"

namespace engine {
class Scene;
}

// The menu of the four rankings (games won, points, words solved, share of games won), each row
// opening its top list. Its way back is the menu.
class PantallaMenuRanking : public Alertas {
public:
    static engine::Scene* createScene();
    static PantallaMenuRanking* create();
    bool init() override;

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}
};
