#pragma once

#include <string>

#include "platform/engine/base/Value.h"
#include "play/boards/PantallaTableroAlterno.h"

class PartidaLive;

namespace engine {
class Node;
class Scene;
}  // namespace engine

// The board of one word of a game against the bot, which this board plays itself under the name
// and id of the record (JugadorAuto): 5 to 14 whole seconds after its turn begins it guesses a
// word of the dictionary's bot list that fits what the board shows, scored like the player's,
// never one played on this word. The turns, the clock, the hints and the jokers are those of the
// real-time board, without the network: the end of the player's turn schedules the bot's move, a
// joker changes only this board. When either side solves, the board asks the game server for
// the next word; after the player's turn that is the 20th of the word, the word is replaced
// from the local dictionary.
class PantallaTableroAuto : public PantallaTableroAlterno {
public:
    // A scene with a physics world, tagged TAG_ESCENA_TABLERO, holding a new board for the
    // record; the banner ad goes first.
    static engine::Scene* createScene(PartidaLive* partida);
    static PantallaTableroAuto* create(PartidaLive* partida);
    // Opens the board; always true. A record that cannot be played builds nothing and opens the
    // main screen.
    bool init(PartidaLive* partida);

    // No move text reaches this board.
    using PantallaTableroAlterno::gestionarMovimiento;
    // The bot's side: with `turnoAuto` its move is scheduled; otherwise its guess `datos` is
    // applied with its points and, with `cambioTurno`, the player's turn starts.
    void gestionarMovimiento(const char* datos, int puntos, bool cambioTurno, bool turnoAuto);
    // The bot's move (the node is not used).
    void ponerPalabraAuto(engine::Node* nodo);

    // The cheat report: on the player's turn the turn goes to the bot.
    void mandarDatosTrampas() override;
    // The confirmed joker, or the confirmed leave.
    void onConfirmar() override;
    void onCancel() override;
    void onAceptarComodin() override {}
    void renovarPantalla() override;

    // Every word accepted on this word, the player's and the bot's, in the order played.
    engine::ValueVector palabrasJugadas;
    // What the record's "miTurno" is when the screen between the rounds opens: the side that
    // did not solve starts the next round.
    int miTurnoSiguiente = 0;
    // Whether the bot's move is pending.
    bool jugadaBotPendiente() const;

protected:
    void turnoPasado(const std::string& jugada) override;
    bool renovarPalabra() override;
    void palabraSiguiente(const std::string& siguiente) override;
    bool yoAcerte() const override { return miTurnoSiguiente == 0; }
    engine::Scene* escenaEntreRondas() override;
    void antesDeEntreRondas() override;
    void palabraResuelta() override;
    void filaAceptada(const std::string& palabra) override;
    void prepararSalidaTrasFallo() override;

private:
    void programarJugadaBot();
    void botResuelve();
};
