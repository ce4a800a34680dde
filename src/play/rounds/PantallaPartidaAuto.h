#pragma once

#include "frame/Alertas.h"

class PartidaLive;

namespace engine {
class Scene;
}

// The screen between the rounds of a game against the bot. For now a placeholder that shows its
// name and ignores the back key. It keeps the record it is given while it lives.
class PantallaPartidaAuto : public Alertas {
public:
    static engine::Scene* createScene(PartidaLive* partida);
    static PantallaPartidaAuto* create(PartidaLive* partida);
    bool init(PartidaLive* partida);
    ~PantallaPartidaAuto() override;

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    PartidaLive* getPartida() const { return partida_; }

private:
    PartidaLive* partida_ = nullptr;
};
