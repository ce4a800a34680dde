#pragma once

#include "platform/engine/base/Liveness.h"
#include "play/rounds/PantallaPartidaBase.h"

class PartidaLive;

namespace engine {
class Label;
class LayerColor;
class Node;
class Scene;
class Sprite;
}  // namespace engine

// The screen between the rounds of a game against the bot, and after its fourth round: the
// layout, score table, buttons, result and full-screen ad of the real-time screen, without any
// real-time traffic. The play button opens the bot board at once; the rematch is a believable
// opponent search of 5 to 14 s, after which the same bot's new game is asked of the game server.
//
// The record is the game's, handed along the screens of one game; the screen holds it while it
// shows. Every real-time handler of the game-screen base does nothing here.
class PantallaPartidaAuto : public PantallaPartidaBase {
    friend class EntreRondas;

public:
    // The failed word replies shown from this one on (the 21st).
    static constexpr int MAX_REINTENTOS = 20;

    // A physics scene holding a new screen for the record; the banner ad goes first.
    static engine::Scene* createScene(PartidaLive* partida);
    static PantallaPartidaAuto* create(PartidaLive* partida);

    void onCancel() override;
    void onCancelPartidaTR() override {}
    // The base's first; then "ABANDONAR": from round 3 on the game is reported given up (its
    // reply opens the main screen), before that the main screen opens at once. Any other text
    // is cleared.
    void onConfirmar() override;
    void onAceptarComodin() override {}
    void gestionarMovimiento(const char* datos, int puntos, bool cambioTurno) override;
    void desconectado() override {}
    void reconectado() override {}

    // Always true. A null record builds nothing and opens the main screen.
    bool init(PartidaLive* partida);
    // Builds the screen; called once by init.
    void ponerDatosPartida();
    // The play button: before a round the bot board; at game over the opponent search.
    void pulsarJugar();
    // Starts the simulated opponent search and shows its popup.
    void mostrarAlertaLobbyAuto();
    // The end of the search (the node is not used): the search popup goes and the same bot's
    // new game is asked for. Nothing when the search was cancelled.
    void crearPartidaAuto(engine::Node* nodo);
    // The reply: a new screen for round 1 with this player to move; a failure is counted and
    // shown from the 21st on, never sent again.
    void recibirPalabraAuto(engine::network::HttpClient* client, engine::network::HttpResponse* response);

    // The search runs (from the press until its end or its cancel).
    bool busquedaActiva = false;
    // Failed replies of the word request on this screen.
    int reintentos = 0;
    engine::WeakRef<engine::Sprite> btJugar;
    engine::WeakRef<engine::Label> textoJugar;

private:
    // Numbers the searches, so that a cancelled search's end finds a newer number and does
    // nothing, even when another search was started meanwhile.
    int busqueda_ = 0;
    engine::WeakRef<engine::LayerColor> popupBusqueda_;
};
