#pragma once

#include <string>

#include "play/rounds/PantallaPartidaBase.h"

class DatosPartida;

namespace engine {
class Event;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

// The screen of one turn-based game between two turns. It opens with the game's record (from
// the lists, the board, its own new-game reply) or with the game's id (from a notification),
// in which case it first asks the game server for the game ("info_partida").
//
// It shows the game's flag, both players, the score table of the four rounds with each finished
// round's word and winner, both totals and the game's state, and offers play (the board of the
// next turn, or a new game once there is a winner), the bell that reminds the opponent, refresh,
// chat, add friend, share and sound. It announces in popups a word the opponent solved or
// replaced, stolen points and the result, and shows full-screen ads on the counter of the local
// store. What the player answers to its questions (a rematch, a new game through the server, an
// invitation to a real-time game) is in PantallaPartidaAcciones.cpp.
//
// The screen holds one reference to its record: the one it was opened with, or the one a
// game-state reply made; a refresh replaces it, and the screen gives it up when it goes.
class PantallaPartida : public PantallaPartidaBase {
public:
    // The failed game-state requests one screen sends again before it shows the failure; the
    // count is never reset, so later refreshes share it.
    static constexpr int MAX_REINTENTOS = 21;
    // The rhythm of the full-screen ads: the delays of the first and of the second ad.
    static constexpr float ESPERA_PRIMERA_PUBLICIDAD = 0.5f;
    static constexpr float ESPERA_SEGUNDA_PUBLICIDAD = 0.2f;
    // The flows a question of this screen may leave open in `accion`.
    static constexpr const char* MOSTRAR_PALABRA = "MOSTRAR_PALABRA";
    static constexpr const char* PARTIDA_NUEVA = "PARTIDA_NUEVA";
    static constexpr const char* PARTIDA_REVANCHA = "PARTIDA_REVANCHA";

    // A scene with a physics world holding the screen of the record (retained by the screen;
    // the caller keeps its own reference). Callers replace the running scene with it.
    static engine::Scene* createScene(DatosPartida* partida);
    // The same for a notified game id: the full-screen-ad counter rises first.
    static engine::Scene* createScene(std::string idPartida);
    static PantallaPartida* create(DatosPartida* partida);
    static PantallaPartida* create(std::string idPartida);
    ~PantallaPartida() override;

    using PantallaPartidaBase::init;
    // The record road: drawn at once.
    bool init(DatosPartida* partida);
    // The notification road: the loading indicator until the game-state reply.
    bool init(std::string idPartida);

    // Draws the whole screen from the record; calls the common layout first.
    void ponerDatosPartida();
    // The game-state reply: the screen drawn anew from it, or the request sent again.
    void recibirDatosPartida(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    // The bell's reply: the server's message in an alert.
    void recibirPeticionCampana(engine::network::HttpClient* client, engine::network::HttpResponse* response);

    // ---- the answers to the screen's questions (PantallaPartidaAcciones.cpp)
    // An alert dismissed or a question refused: after a word popup, the result question; after
    // a refused rematch, the end of the game on the server.
    void onCancel() override;
    // The real-time waiting popup was cancelled: the room is left.
    void onCancelPartidaTR() override;
    // A play-again question accepted: a rematch or a new game through the game server, or an
    // invitation to a real-time game for a game played in real time.
    void onConfirmar() override;
    void onAceptarComodin() override {}
    // The reply of the end of the game: the main screen, or the message.
    void recibirFinPartida(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    // The reply of a rematch or a new game: the new game's screen, the main screen, or the
    // message.
    void recibirNuevaPartida(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    // Event 1 after an invitation: the invited friend joined the room. From anyone else it is
    // ignored.
    void onUnidoInvitado(int idUsuario, const char* nombre, const char* idFB);

    // The score text of the questions: the totals of all four rounds ("%d - %d").
    std::string marcadorCompleto() const;
    // "%d - %d" of the player's score, then the opponent's.
    static std::string marcador(int propio, int rival);

    // Failed game-state requests of this screen so far.
    int reintentos = 0;
    // The game's id, which every game-state request names.
    std::string idPartida;
    // The question flow in progress: "", MOSTRAR_PALABRA, PARTIDA_NUEVA or PARTIDA_REVANCHA.
    // The screen's own, apart from PantallaJuegoBase::accion, which the real-time handlers use.
    std::string accion;
    // The tutorial picture is on the screen.
    bool tutorialVisible = false;

private:
    // Makes, opens and autoreleases a screen of either road; null when the opening fails.
    template <class Apertura>
    static PantallaPartida* crear(Apertura apertura);
    // Takes the record (retained) in place of the one held (released).
    void setDatosPartida(DatosPartida* nueva);
    // What both openings share: the screen's tag and flags, and the back key of its road.
    void abrir(bool desdeNotificacion);
    void mandarInfoPartida(const std::string& id);
    // Replaces the running scene, once: touches and keys do nothing more on a screen that goes.
    void irA(engine::Scene* escena);
    // Removes the whole drawing before a new one. A popup goes first, without a result; the
    // real-time waiting popup stays above the new drawing and the invitation goes on.
    void quitarDibujo();
    // Steps of the drawing.
    void ponerAnuncio();
    void ponerTablaPuntos();
    void ponerEstado();
    void ponerToques();
    engine::Sprite* ponerBotonJugar(const char* clave);
    // The back key (on release); the two roads differ.
    void soltarAtras();
    // The finished-games list when the game came from it, else the main screen.
    void volver();
    // The play button: the tutorial or the board for a game without a winner, else the
    // play-again question.
    void jugar();
    void mostrarTutorial();
    bool onTouchTutorial(engine::Touch* touch, engine::Event* event);
    void abrirTablero();
    void refrescar();
    void mandarCampana();
    // A request about the game shown (its end, its rematch): the game's language, the player,
    // the opponent and the game, then the action.
    std::string textoSobreLaPartida(const char* accionServidor) const;
    // The real-time invitation of a game played in real time (PantallaPartidaAcciones.cpp).
    void invitarTiempoReal();

    // Opened with a game id: the back key leaves for the main screen whatever the record says.
    bool porNotificacion = false;
    // The screen asked for the next scene.
    bool saliendo = false;
    // What the touch handler keeps of the last drawing.
    engine::WeakRef<engine::Sprite> btRefresco;
    engine::WeakRef<engine::Sprite> btJugar;
    engine::WeakRef<engine::Sprite> btCampana;
    int totalPropio = 0;
    int totalRival = 0;
};
