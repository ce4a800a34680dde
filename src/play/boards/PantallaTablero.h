#pragma once

#include "frame/Alertas.h"

class DatosPartida;

namespace engine {
class Scene;
}

// The board of a turn-based game. For now a placeholder that shows its name and ignores the back
// key. It keeps the record it is given while it lives.
class PantallaTablero : public Alertas {
public:
    static engine::Scene* createScene(DatosPartida* partida);
    static PantallaTablero* create(DatosPartida* partida);
    bool init(DatosPartida* partida);
    ~PantallaTablero() override;

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    DatosPartida* getPartida() const { return partida_; }

private:
    DatosPartida* partida_ = nullptr;
};
