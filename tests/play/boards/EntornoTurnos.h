#pragma once

#include <string>

#include "play/boards/EntornoTablero.h"

class DatosPartida;
class PantallaTablero;

namespace torvi_test {

// The tests of the turn-based board: the account "ana" (id 5) signed in with the sound on, game
// records as the game server sends them, and what a player does on the board besides typing
// (TableroEnPantalla.h: teclear, enviarPalabra).
class EntornoTurnos : public EntornoTablero {
protected:
    void SetUp() override;

    // The members of a game of "ana" against "leo" in play: game "77", her turn, round 2, the
    // second turn on the word "perro" (so two hint letters), the star at position 4, 100 and 50
    // points against 80 and 30, no jokers, no earlier rows.
    static const char* const kPartida;
    // A game object text: `cambios` (members, without braces) take the place of the same members
    // of kPartida, since readers take the first member of a name.
    static std::string partida(const std::string& cambios = "");
    // The record the app makes of that object, as it does of a reply (the caller owns it).
    static DatosPartida* leerPartida(const std::string& objeto);
    // Opens the board for partida(cambios); the board keeps the record.
    PantallaTablero* abrir(const std::string& cambios = "");
    // An accepted reply of the game server that carries the game partida(cambios).
    static std::string respuestaPartida(const std::string& cambios = "");

    // Taps the green button of the popup on screen and lets it close (0.2 s).
    static void aceptarPopup();
    // Taps a joker button, and accepts its question when one comes up.
    static void usarComodin(PantallaTablero* tablero, int tipo);

    // The saved pending move of the game ("" when none).
    static std::string pendiente(const std::string& idPartida = "77");
    // The text as it goes to the server: the kept text with the stored device id and token.
    static std::string conCredenciales(const std::string& texto);
    // The moves posted so far ("toma_jugada" requests), and the body of the last one.
    std::size_t jugadasEnviadas();
    std::string ultimaJugada();
};

}  // namespace torvi_test
