#pragma once

#include "platform/engine/base/Liveness.h"
#include "play/rounds/PantallaPartidaBase.h"

class PartidaLive;

namespace engine {
class Label;
class Scene;
class Sprite;
}  // namespace engine

// The screen a real-time game shows before each of its four rounds and once more after the
// fourth. Before a round: the score table of the rounds played and a play button. The two
// players' presses are kept in step by event 3 and a 30 s countdown: the real-time board opens
// when this player presses while the countdown runs, when the other player's press arrives
// while it runs, or when it ends (30, 29 ... 0, then the board). After the fourth round: the
// result, the full-screen ad, the room left and the rematch, which the game-screen base
// arranges in a room named after the game: its master opens the new game from the word reply,
// the other player here, from the master's record (event 2).
//
// The record is the game's, handed along the screens of one game; the screen holds it while it
// shows.
class PantallaPartidaLive : public PantallaPartidaBase {
    friend class EntreRondas;

public:
    // The seconds of the start countdown.
    static constexpr int SEGUNDOS_CUENTA_ATRAS = 30;

    // A physics scene holding a new screen for the record; the banner ad goes first.
    static engine::Scene* createScene(PartidaLive* partida);
    static PantallaPartidaLive* create(PartidaLive* partida);
    ~PantallaPartidaLive() override;

    // Closing a popup: the base's first; then the result alert ("PARTIDA_NUEVA") clears
    // `accion`, and the other player's refused rematch ("NOREVANCHA") leaves the room.
    void onCancel() override;
    // The rematch waiting popup's cancel: the room is left, or, when the search has not reached
    // one yet, the main screen opens at once.
    void onCancelPartidaTR() override;
    // The base's first ("ABANDONAR" leaves the room); then "ABANDONAR" waits for the end of the
    // leave under the loading indicator, and any other text is cleared.
    void onConfirmar() override;
    void onAceptarComodin() override {}
    // A move between the rounds is only logged.
    void gestionarMovimiento(const char* datos, int puntos, bool cambioTurno) override;
    // The other player pressed play: the board opens while the countdown runs, else the
    // countdown starts (the play button stays).
    void empezarPalabra() override;
    // The other player's rematch answer: a second acceptance asks for the new game's word; a
    // refusal says so and leaves the room when closed.
    void llegaRevancha(bool respuesta) override;
    // The countdown pauses, and goes on from the same second.
    void desconectado() override;
    void reconectado() override;

    // Always true. A null record builds nothing and opens the main screen.
    bool init(PartidaLive* partida);
    // Builds the screen; called once by init.
    void ponerDatosPartida();
    // The 1 s tick of the countdown.
    void cuentaAtras(float dt);
    // The play button: before a round this player's press (event 3); at game over the rematch
    // search.
    void pulsarJugar();
    // The other player's new game of a rematch (event 2): heard only while this player waits
    // for it, as the one who joined the rematch room.
    void onEmpezar(const char* json, int idPartida);

    engine::WeakRef<engine::Label> etiquetaCuentaAtras;
    bool cuentaAtrasActiva = false;
    // The other player's acceptance of a rematch has come once.
    bool revanchaPedida = false;
    int segundos = 0;
    engine::WeakRef<engine::Sprite> btJugar;
    engine::WeakRef<engine::Label> textoJugar;

private:
    void empezarCuentaAtras();
    // Replaces the screen with the board of the round, once.
    void irTablero();
    bool abriendoTablero_ = false;
};
