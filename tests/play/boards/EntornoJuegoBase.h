#pragma once

#include <cstddef>
#include <string>

#include "play/boards/EntornoTablero.h"
#include "support/app/Jugador.h"

class LoadBalancingListener;

namespace torvi_test {

// The tests of the game-screen base: a real-time test board whose client sits in a room with
// the other player, leo, who made it (leo is number 1 there, the app number 2).
class EntornoJuegoBase : public EntornoTablero {
protected:
    // The app connected (a real-time screen that sees its client connect takes the rejoin or
    // the rematch road, so it is connected before the screen opens), the test board opened for
    // a record in that round, and both players seated in a new room.
    TableroPrueba* abrirEnSala(int ronda = 1, bool tiempoReal = true);
    // Leo connected and seated with the connected app in a new room (`sala`): leo first, the
    // room's maker, unless `appPrimero`.
    void sentarConLeo(bool appPrimero = false);
    // Connects the app's client, when it is not connected, without any screen hearing it.
    void conectarApp();
    static LoadBalancingListener* app();
    static realtime::PeerId idApp();
    // What leo does, with leo's values in the local store, and a tenth of a second for it.
    template <class F>
    void comoLeo(F pasos) {
        leo->como(pasos);
        advance(0.1);
    }
    // Leo is back from a lost connection, in the room, and says so.
    void leoVuelve();
    static bool enPantallaPrincipal();
    std::size_t abandonos() const;
    std::size_t conexiones() const;
    std::size_t unionesPorNombre() const;

    Jugador* leo = nullptr;
    std::string sala;
    int salas = 0;
};

}  // namespace torvi_test
