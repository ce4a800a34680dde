#pragma once

#include <functional>
#include <string>

#include "platform/engine/base/Liveness.h"
#include "platform/engine/base/Value.h"
#include "play/boards/PantallaTableroBase.h"

class PartidaLive;

namespace engine {
class Label;
class Scene;
}  // namespace engine

// What the real-time board and the bot board have in common: two sides taking turns of one
// attempt each on one word. A turn lasts 31 s on both sides' clocks; every third turn of the
// word shows one more letter to whoever starts a turn; the solver earns 150 and a bonus that
// shrinks with the turns spent; after 20 turns the word may be replaced; a solved word is
// shown with a 3-2-1 countdown before the screen between the rounds opens.
//
// The two boards differ in who the other side is (a player whose moves arrive as texts, or
// the bot played here) and in what leaving, a replaced word and the next round mean; they give
// that through the operations marked "each board".
//
// Once the word is over for this board (solved by either side, or being replaced) it takes no
// more turns: the tick stops, touches and the back key do nothing, and only the countdown
// moves the game on.
class PantallaTableroAlterno : public PantallaTableroBase {
public:
    // The turns of a word after which the side whose turn ended replaces it.
    static constexpr int TURNOS_RENOVACION = 20;
    // From this many turns on no more letters are shown.
    static constexpr int TURNOS_PISTAS = 12;
    // The seconds of each countdown.
    static constexpr int CUENTA_ATRAS = 3;
    // The wait between solving and asking for the next word.
    static constexpr float ESPERA_PEDIR_PALABRA = 0.6f;
    // Re-sends of a failed word request before the player is told.
    static constexpr int REENVIOS = 20;

    // ---- the end of a word
    // The word-solved popup over the board (the word as it is in the record now), by the
    // solver's or the other side's wording; any popup up is dropped first. Its countdown then
    // opens the screen between the rounds.
    void mostrarPalabraAcertada(bool yoAcerte, int puntos);
    // The word-replaced popup with the old word; any popup up is dropped first. Its countdown
    // then opens a fresh board on the new word.
    void mostrarPalabraRenovada(const std::string& palabraVieja);
    // The word-solved countdown, every second: at 0 the screen between the rounds.
    void irPantallaPartida(float dt);
    // One second less on the word-replaced countdown.
    void cuentaAtrasRenovada();
    // Each board: the fresh board for the record's new word.
    virtual void renovarPantalla() = 0;

    // ---- what the game-screen base calls
    // The tick stops with the seconds it has; reconectado() starts it again from them.
    void desconectado() override;
    void reconectado() override;
    // The reply of the next-word request after a word was solved here.
    void recibirPalabra(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

    // Whose turn it is: the record's "miTurno" is not 0 on the local player's.
    bool esMiTurno() const;
    // The turns played on this word by both sides (not the record's round).
    int ronda = 0;
    // The word is over for this board.
    bool palabraCerrada = false;
    // The digit of the two countdowns.
    engine::WeakRef<engine::Label> labelCuentaAtras;
    int cuentaRenovada = CUENTA_ATRAS;
    int cuentaAcertada = CUENTA_ATRAS;
    // Four values "0": on these boards green letters always score.
    engine::ValueVector puntosVerde;

protected:
    // ---- opening
    // The first steps of every initialiser: the screen tag, the record, the turn count, whether
    // the game is real-time, the back key. False, with the reason in the log, when the record
    // cannot be played on a board; the board then builds nothing and leaves.
    bool abrir(PartidaLive* partida, bool tiempoReal);
    // The common board and what both boards add: the language flag, the star, the first letter
    // on the own turn, the cover of the list, the jokers of the record, the tick, the turn
    // dots, the touches.
    void ponerDatosPartida() override;
    // The opening notice: the own turn shows the keyboard; the other side's hides it under the
    // keyboard message.
    void anunciarTurno();

    // ---- turns
    void bajarTiempo(float dt) override;
    // The end of the own turn, with the move that ended it (a guess, a word not in the
    // dictionary, a time-out, a cheat report) and the notice to show: the turn count goes on,
    // the positions it reaches are known green, and either the word is replaced (the 20th
    // turn, when the board replaces it) or the turn passes to the other side.
    void terminarMiTurno(const std::string& jugada, const char* aviso);
    // The start of the own turn: the letters known by now typed and shown in the current row.
    void empezarMiTurno();
    // The other side's guess arrives with its points: shown as its row when it is a word, a
    // notice when it is not; the clock starts again for the own turn.
    void aplicarIntentoRival(const std::string& texto, int puntos);
    // 31 s on the clock, shown, and the tick running.
    void reiniciarTiempo();
    // The word is over for this board: no turns, no touches, no clock, no joker question.
    void cerrarPalabra();
    // The record's joker count of that kind (0 time, 1 green, 2 orange, 3 steal).
    int& cuentaComodin(int tipo);
    // The joker the player won is drawn and flies to its button.
    void sortearComodin();
    // Applies the joker `accion` names on the own turn, checked again now; the move text that
    // tells it ("" when none was used).
    std::string usarComodinConfirmado();
    // The next-word request after the word was solved on this board.
    void mandarPalabra();
    // The new word of a reply to a word request (the next word, the replacement): checked, and
    // only five letters a to z. "" when the reply fails: then the request goes again through
    // `reenviar` while fewer than REENVIOS re-sends were made (counted in reintentos); after
    // that the alert with the reply's message, whose dismissal leaves the game (each board
    // says how, through accion).
    std::string palabraDeRespuesta(engine::network::HttpResponse* response, const std::function<void()>& reenviar);
    // The white strip over the list goes once it holds four rows.
    void quitarTapaListaSiLlena();

    // ---- each board
    // The own turn passed to the other side with that move.
    virtual void turnoPasado(const std::string& jugada) = 0;
    // The 20th turn ended here: true when the word is being replaced (then the turn does not
    // pass), false to play on.
    virtual bool renovarPalabra() = 0;
    // The next word arrived after the word was solved here: what the board tells of it.
    virtual void palabraSiguiente(const std::string& siguiente) = 0;
    // Whether the player is the one who solved the word the next word is for.
    virtual bool yoAcerte() const = 0;
    // The screen between the rounds, which the word-solved countdown opens.
    virtual engine::Scene* escenaEntreRondas() = 0;
    // Before that screen opens.
    virtual void antesDeEntreRondas() {}
    // The player solved the word (after the record has the word's points).
    virtual void palabraResuelta() {}
    // A word was accepted as a guess row, the player's or the other side's.
    virtual void filaAceptada(const std::string& /*palabra*/) {}
    // What accion leaves the game with when a word request failed for good.
    virtual void prepararSalidaTrasFallo() = 0;

private:
    bool tocar(engine::Node* nodo);
    void alPulsarAtras();
    void enviarPalabra();
    void resolverPalabra();
    // The popup frame shared by the two word popups, with the word's tiles and the title.
    engine::Layer* contenidoPopupPalabra(engine::Layer* capa, const std::string& palabra, const std::string& titulo,
                                         const char* dibujo);
};
