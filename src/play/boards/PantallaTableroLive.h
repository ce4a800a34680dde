#pragma once

#include <string>

#include "play/boards/PantallaTableroAlterno.h"

class PartidaLive;

namespace engine {
class Scene;
}

// The board of one word of a real-time game against another player. The two players take
// turns of one attempt each; everything a player does on the board reaches the other board as
// a move text of event 4 (MovimientoLive), sent with the sender's points of the word and
// whether the turn passes. The player who solves the word asks the game server for the next
// one and tells the other ("GANADO="); after 20 turns without a solution the player whose turn
// ended asks for a replacement and tells the other ("RENOVAR="). Both boards then count down
// 3, 2, 1: to the screen between the rounds, or to a fresh board on the new word.
//
// The other player's presence, the local connection and leaving the room are the game-screen
// base's; the board pauses and resumes its clock for them. The record is the game's, handed
// from the screen between the rounds; the board keeps it while it shows.
class PantallaTableroLive : public PantallaTableroAlterno {
public:
    // A scene with a physics world, tagged TAG_ESCENA_TABLERO, holding a new board for the
    // record; the banner ad goes first.
    static engine::Scene* createScene(PartidaLive* partida);
    static PantallaTableroLive* create(PartidaLive* partida);
    // Opens the board; always true. A record that cannot be played (a word that is not five
    // letters a to z, a round or starred position out of range) builds nothing: the room is
    // left for the main screen.
    bool init(PartidaLive* partida);

    // The other player's move (valid only during the call).
    void gestionarMovimiento(const char* datos, int puntos, bool cambioTurno) override;
    // The cheat report: on the own turn it ends the turn with "@@@@@".
    void mandarDatosTrampas() override;
    // The confirmed joker is applied and told to the other player; "ABANDONAR" leaves the room
    // (the game-screen base).
    void onConfirmar() override;
    void onCancel() override;
    void onAceptarComodin() override {}
    void renovarPantalla() override;

    // The replacement-word request of the 20th turn and its reply.
    void pedirRenovacion();
    void recibirRenovarPalabra(engine::network::HttpClient* client, engine::network::HttpResponse* response);

protected:
    void ponerDatosPartida() override;
    void turnoPasado(const std::string& jugada) override;
    bool renovarPalabra() override;
    void palabraSiguiente(const std::string& siguiente) override;
    bool yoAcerte() const override { return true; }
    engine::Scene* escenaEntreRondas() override;
    void prepararSalidaTrasFallo() override;

private:
    void mandarMovimiento(const std::string& texto, bool cambioTurno);
    // The other player solved the word, or replaced it.
    void perderPalabra(const std::string& siguiente, int puntos);
    void recibirRenovacion(const std::string& nueva);
};
