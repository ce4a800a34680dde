#pragma once

#include "frame/Alertas.h"

class PartidaLive;

namespace engine {
class Scene;
}

// The board of a real-time game. For now a placeholder that shows its name and ignores the back
// key. It keeps the record it is given while it lives.
class PantallaTableroLive : public Alertas {
public:
    static engine::Scene* createScene(PartidaLive* partida);
    static PantallaTableroLive* create(PartidaLive* partida);
    bool init(PartidaLive* partida);
    ~PantallaTableroLive() override;

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    PartidaLive* getPartida() const { return partida_; }

private:
    PartidaLive* partida_ = nullptr;
};
