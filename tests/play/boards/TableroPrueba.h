#pragma once

#include <set>
#include <string>
#include <vector>

#include "play/boards/PantallaTableroBase.h"

namespace engine {
class Scene;
}

namespace torvi_test {

// The smallest board on the common board: it opens like the real-time board (the first letter
// typed and shown in the current row, the joker buttons of the record's counts), takes the keys,
// the delete key and the check button like the boards do, and checks a full row against its
// own list of known words. It writes down every result and game operation it is given.
class TableroPrueba : public PantallaTableroBase {
public:
    // A board scene (tag 100) for the record, which the board retains.
    static engine::Scene* createScene(PartidaLive* partida, bool tiempoReal = true);

    bool init(PartidaLive* partida, bool tiempoReal);

    // The words the board's check accepts.
    std::set<std::string> conocidas = {"error", "perla", "barra", "arara", "carro", "mosca", "lobos", "tacho"};
    // What the board was told, one line each, in order ("onCancel COMODIN_VERDE",
    // "gestionarMovimiento casas 100 1", "desconectado", ...).
    std::vector<std::string> llamadas;
    std::vector<std::string> tomar();
    using PantallaJuegoBase::instalarListenerPartidas;

    void onCancel() override;
    void onConfirmar() override;
    void onAceptarComodin() override {}
    void gestionarMovimiento(const char* datos, int puntos, bool cambioTurno) override;
    void empezarPalabra() override;
    void llegaRevancha(bool respuesta) override;
    void desconectado() override;
    void reconectado() override;

private:
    bool tocar(engine::Node* nodo);
    void enviar();
};

}  // namespace torvi_test
