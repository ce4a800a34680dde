#pragma once

#include <memory>
#include <string>
#include <vector>

#include "play/boards/EntornoTablero.h"
#include "play/boards/RivalLive.h"
#include "play/boards/TableroEnPantalla.h"

class PantallaTableroLive;
class LoadBalancingListener;

namespace torvi_test {

// The tests of the real-time board: the app's client and leo's in one room that leo made, the
// app's board opened on a game record of "es" against leo (id 9), and leo's board played by
// the test (RivalLive) on the same word.
class EntornoLive : public EntornoTablero {
protected:
    struct Apertura {
        std::string palabra = "perro";
        int posComodin = 3;
        bool empiezoYo = true;
        int ronda = 1;
        int comodines = 0;  // of each kind
    };

    // Seats the app's client and leo in a room of their own, leo its maker, and sets leo's board
    // on the word.
    void sentar(bool empiezoYo, const std::string& palabra = "perro", int posComodin = 3);
    // Seats the two players, then opens the board.
    PantallaTableroLive* abrirLive(const Apertura& apertura);
    PantallaTableroLive* abrirLive() { return abrirLive(Apertura{}); }

    static LoadBalancingListener* app();
    static realtime::PeerId idApp();

    // Replaces the input line with the word, sends it and lets it reach leo.
    static void enviar(PantallaTableroLive* tablero, const std::string& palabra);
    // A moment for a move to reach the other side and be applied there.
    static void entrega();

    // The app's board and leo's agree on the rows, the turn, the turn count, the flags and both
    // players' points of the word.
    void acuerdan(PantallaTableroLive* tablero);

    Jugador* leo = nullptr;
    std::unique_ptr<RivalLive> rival;
    std::string sala;
    int salas = 0;
};

}  // namespace torvi_test
