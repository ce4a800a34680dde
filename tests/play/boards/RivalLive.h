#pragma once

#include <string>
#include <vector>

#include "play/boards/PalabraEnJuego.h"
#include "support/app/Jugador.h"

namespace torvi_test {

// The other player of a real-time game, played by the test: a scripted player on the test's
// cloud whose "board" keeps what it knows of the word by the rules of the boards (a
// PalabraEnJuego for the colours, the flags and the set) and speaks the move texts. It counts
// the turns of the word, shows the app's rows and its own, and starts its turns with the
// letters they show, so a test can hold the app's board against it at every step.
class RivalLive {
public:
    // `jugador` is already in the room with the app; `empieza` when it plays the first turn.
    RivalLive(Jugador& jugador, const std::string& palabra, int posComodin, bool empieza);

    // ---- its turn (each one a move sent at once)
    // A guess: a word of the dictionary earns its points and shows its row; any other text
    // only costs the turn. Either way the turn passes.
    void jugar(const std::string& palabra);
    // The word solved, with the next word the game server gave it.
    void resolver(const std::string& siguiente);
    // Its 31 s ran out; the app came back to the foreground (the cheat report).
    void finTiempo();
    void trampas();
    // The 20th turn ended on its side and the server gave a replacement.
    void renovar(const std::string& nueva);
    // Its jokers: the move alone, as its board sends it.
    void masTiempo();
    void comodinVerde(int posicion);
    void comodinNaranja(char letra);
    void robo();
    // Any text, as a move with its points and turn change.
    void mandar(const std::string& texto, bool cambioTurno);

    // ---- what its board shows
    // The guessed rows, in order: "perla:VVVGG" (V green, N orange, G grey).
    std::vector<std::string> filas;
    PalabraEnJuego saber;
    int ronda = 0;
    bool miTurno = false;
    int misPuntos = 0;
    int susPuntos = 0;
    // Every move text heard from the app, in order.
    std::vector<std::string> oidos;
    // The next or the new word the app announced ("" until then).
    std::string siguiente;
    std::string renovada;

    // The row text of a guess against the word, as a board colours it.
    static std::string fila(const std::string& intento, const std::vector<PalabraEnJuego::Casilla>& casillas);

private:
    void recibir(const std::string& texto, int puntos, bool cambioTurno);
    void empezarTurno();
    void terminarTurno();

    Jugador& jugador_;
};

}  // namespace torvi_test
