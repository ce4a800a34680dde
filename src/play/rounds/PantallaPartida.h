#pragma once

#include <string>

#include "frame/Alertas.h"

class DatosPartida;

namespace engine {
class Scene;
}

// The screen of one turn-based game, from its record or from its id. For now a placeholder that
// shows its name and ignores the back key. It keeps the record it is given while it lives.
class PantallaPartida : public Alertas {
public:
    static engine::Scene* createScene(DatosPartida* partida);
    static engine::Scene* createScene(std::string idPartida);
    static PantallaPartida* create(DatosPartida* partida);
    static PantallaPartida* create(std::string idPartida);
    bool init(DatosPartida* partida);
    bool init(std::string idPartida);
    ~PantallaPartida() override;

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    DatosPartida* getPartida() const { return partida_; }

private:
    DatosPartida* partida_ = nullptr;
};
