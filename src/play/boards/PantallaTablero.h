#pragma once

#include <string>

#include "platform/engine/input/EventKeyboard.h"
#include "play/boards/PantallaTableroBase.h"

class DatosPartida;
class Partidas;

namespace engine {
class Scene;
class Sprite;
namespace network {
class HttpClient;
class HttpResponse;
}  // namespace network
}  // namespace engine

// The board of a turn-based game: one turn of two attempts of 31 s each, played on the common
// board over the game's record, and sent to the game server as a move ("toma_jugada").
//
// While the turn runs it is kept on the device as the game's pending move (JugadaPendiente),
// saved at the opening and after every attempt. When the board opens, or the app comes back to
// the foreground on it, a pending move left from an earlier opening of this turn is sent at once
// in place of the turn (the cheat report); after that the board takes no more input and saves
// nothing. A solved move stays saved until the server accepts it. The request text is kept
// under "HAY_PETICION" for the re-sends of a failed request (21 at most), and a move the server
// refuses as "error_info_partida" ends the turn: the pending move goes and the game's screen
// opens.
//
// The record (`datosPartida`) is retained while the board holds it; the board writes this turn's
// words, the joker counts and the joker patterns into it, and takes the reply's record in its
// place after a cheat report.
class PantallaTablero : public PantallaTableroBase {
public:
    // The re-sends a failed move or cheat report is given before its message is shown.
    static constexpr int MAX_REINTENTOS = 21;
    // The store key of the text of the last move or cheat report sent.
    static constexpr const char* HAY_PETICION = "HAY_PETICION";

    // A board scene (tag TAG_ESCENA_TABLERO) for the record; the banner ad goes. A record that
    // cannot be played (see motivoPartidaNoJugable) opens the game's screen instead, with the
    // reason in the log.
    static engine::Scene* createScene(DatosPartida* partida);

    PantallaTablero();
    ~PantallaTablero() override;

    // The opening: the common board, the earlier rows of the word, the hint letters, the joker
    // letters, the current row, the 1 s timer and the touches; then the cheat report.
    bool init(DatosPartida* partida);
    void ponerDatosPartida() override;

    // ---- popup results
    void onCancel() override;
    void onConfirmar() override;
    void onAceptarComodin() override {}
    void gestionarMovimiento(const char* datos, int puntos, bool cambioTurno) override;

    // The 1 s tick: at 0 the attempt is over ("fin_tiempo").
    void bajarTiempo(float dt) override;

    // ---- the move and the cheat report
    // Sends the finished turn (the send button).
    void mandarJugada();
    void recibirMandarRespuesta(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    // The opening's end and the foreground: a pending move of the game is sent as the turn;
    // without one the turn as it stands is saved. A solved board keeps its own saved move
    // current instead; nothing happens while a move or a cheat report is out.
    void mandarDatosTrampas() override;
    void recibirMandarRespuestaTrampas(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    // The text of the turn's move as it stands, without "deviceID" and "token" (the saved form).
    std::string textoJugada() const;

    DatosPartida* datosPartida = nullptr;
    // The send button of the end of the turn ("bt_enviar.png"), hidden until then.
    engine::Sprite* botonMandarJugada = nullptr;

    // The turn can take no more guesses: the word is solved or both attempts are used.
    bool turnoTerminado() const { return turnoTerminado_; }
    // A move or a cheat report is out and its final reply has not come.
    bool peticionEnCurso() const { return peticionEnCurso_; }
    // The board saves nothing more: its turn went to the server by a cheat report, or the game
    // takes no move of it.
    bool jugadaCerrada() const { return jugadaCerrada_; }

private:
    // Takes the record (retained) in place of the one held (released).
    void cambiarPartida(DatosPartida* partida);
    bool tocar(engine::Node* nodo);
    void alSoltarTecla(engine::EventKeyboard::KeyCode tecla);
    // The check button with five letters typed.
    void comprobarPalabra();
    void palabraResuelta(const std::string& palabra);
    void palabraValida(const std::string& palabra);
    // The guessed row of the attempt, in place of the current row, scored on the board.
    void ponerFilaIntento(const std::string& palabra);
    // The first min(intentos of the record, 4) letters of the word on the input line.
    void ponerPistas();
    // A joker of that kind won: its count in the record grows and the button shows it.
    void ganarComodin(int tipo);
    // The record's count of that joker kind.
    int* cuentaComodin(int tipo) const;
    // The dot of the attempt just used.
    void ponerMarcaIntento();
    // A new attempt of 31 s.
    void empezarIntento();
    // The send button in place of the keyboard; only the steal joker still acts.
    void finDeTurno();
    // The time, green and orange jokers stop acting.
    void olvidarComodinesDeTurno();
    // Saves the turn as it stands as the game's pending move (nothing once closed).
    void guardarJugada();
    // Whether a confirmed joker of that kind can still be used now.
    bool comodinUsable(int tipo) const;
    void usarComodin(int tipo);
    // Posts a kept request text to the reply handler of the move or of the cheat report.
    void enviarGuardada(const std::string& texto, bool trampas);
    void recibirRespuesta(engine::network::HttpResponse* response, bool trampas);
    // The end of the turn once the server took it: the reply's game opens.
    void jugadaAceptada(Partidas& respuesta, bool trampas);
    void jugadaFallida(Partidas& respuesta, bool trampas);
    // The board gives up its turn: no more input, no timer, no more saves.
    void cerrarJugada();
    void irPantallaPartida();

    // The record could be played and the board is built.
    bool montado_ = false;
    bool turnoTerminado_ = false;
    bool peticionEnCurso_ = false;
    bool jugadaCerrada_ = false;
};
