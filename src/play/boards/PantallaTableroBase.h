#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/base/Value.h"
#include "play/boards/PalabraEnJuego.h"
#include "play/boards/PantallaJuegoBase.h"

class DatosPartida;

namespace engine {
class Label;
class Layer;
class Touch;
class Event;
namespace ui {
class ListView;
class Widget;
}  // namespace ui
}  // namespace engine

// The board on which a word is guessed, shared by the turn-based, real-time and bot boards and
// never shown itself. It owns what the three have in common: the layout (the list of word rows,
// the two score labels, the timer label, the keyboard of the 26 keys a to z with the delete key
// and the check button, the four joker buttons), the input line, the guessed rows coloured and
// scored by the rules of PalabraEnJuego, the current row with the joker star, the joker
// buttons and their checks, and the notices over the board. Each board adds its own rules:
// who may type when, the turn and its timer, what a solved word earns, what a confirmed joker
// does, and what goes to the opponent, the bot or the server.
//
// A board lives for one word. Its scene carries the tag TAG_ESCENA_TABLERO, by which the
// foreground handling finds it and calls mandarDatosTrampas().
class PantallaTableroBase : public PantallaJuegoBase, public PalabraEnJuego {
public:
    // What solving a word earns: PUNTOS_ACIERTO, and a bonus that shrinks with the turns spent
    // on the word, from PUNTOS_ACIERTO_EN_RONDA.
    static constexpr int PUNTOS_ACIERTO = 150;
    static constexpr int PUNTOS_ACIERTO_EN_RONDA = 600;
    // The seconds of a turn (or of an attempt on the turn-based board).
    static constexpr int SEGUNDOS_TURNO = 31;
    // The joker kinds, in the order of the buttons and of the records' counts.
    static constexpr int COMODIN_TIEMPO = 0;
    static constexpr int COMODIN_VERDE = 1;
    static constexpr int COMODIN_NARANJA = 2;
    static constexpr int COMODIN_ROBO = 3;
    // The keyboard, in its three rows from the top.
    static constexpr const char* TECLADO[3] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};

    PantallaTableroBase();
    ~PantallaTableroBase() override;

    // ---- what each board gives
    // The cheat report, called when the app comes back to the foreground on this board.
    virtual void mandarDatosTrampas();
    // Resets the state of the word and builds the common board; each board calls it first.
    virtual void ponerDatosPartida();
    // The 1 s tick, scheduled by programarTiempo(). Here it only counts (restarSegundo); the
    // boards add what the end of the time means.
    virtual void bajarTiempo(float dt);

    // ---- rows
    // Appends the row of a guessed word (a text of five letters; A to Z are lowered) against
    // `palabraBuena`, sets palabraActual to it, colours it, adds what it earns to
    // puntosActuales1 with the points sound and a floating number per scoring letter, flags the
    // greens and may uncover the star (see PalabraEnJuego::puntuarFila). The row takes the
    // place of the current row. A word or target that is not five letters a to z adds nothing
    // and gives false.
    bool ponerPalabra(const engine::Value& palabra, const std::string& palabraBuena, bool sinAnimacion, bool sinPuntos,
                      const engine::ValueVector& puntosVerde, bool usarPuntosVerde);
    // Appends the current row for the patterns, with the joker star at `posComodin` while the
    // star is not uncovered, in place of the current row there may be.
    void ponerPalabraQueTocaMasComodin(const std::string& mediaPal, int posComodin, const std::string& mediaPalNaranja);
    // Removes the current row, when there is one.
    void quitarFilaActual();
    bool hayFilaActual() const;
    // After that many seconds, the current row again, built from the patterns as they are then
    // (a newer call takes the place of one still waiting).
    void ponerFilaActualTras(float segundos);
    // Calls off a re-add still waiting (the word was solved or the turn ended meanwhile).
    void cancelarFilaActualTras();
    // The colour of one letter of a guess, counted against the word on the input line
    // (PalabraEnJuego::colorLetra).
    int existeLetra(const std::string& palabra, const std::string& palabraBuena, char letra, int posicion) const;

    // ---- the input line
    // Types a letter: nothing while five are typed or after the second attempt of a turn.
    void ponerLetra(char letra);
    // Deletes the last typed letter; false when nothing is typed.
    bool quitarUltimaLetra();
    // Empties the input line.
    void quitarLetrasPuestas();
    // The letter of a key of the keyboard, or 0 for any other node.
    char letraDeTecla(const engine::Node* nodo) const;

    // ---- jokers
    // The four buttons, hidden below the screen, each with its count label.
    void ponerComodines();
    // Shows each button with its count, or hides it when the count is 0.
    void comprobarComodines(int tiempo, int verde, int naranja, int robo);
    // The effect of a joker won: stars fly from the uncovered letter (`columna` 1 to 4 of row
    // `fila`) to the kind's button, which shows the new count and pulses.
    void animarComodinConseguido(int tipo, int cantidad, int columna, int fila);
    // A touch on a joker button: the time joker goes to onConfirmar() at once; green, orange
    // and steal ask first, green and orange being refused with an alert when they cannot be
    // used. Any other node: nothing.
    void comodinPulsado(engine::Node* nodo);
    // Whether a joker of that kind can be used now (the checks comodinPulsado makes); boards
    // check again before they apply a confirmed one.
    bool comodinPermitido(int tipo) const;
    // The joker kind of a button, or -1 for any other node (and for a button forgotten).
    int tipoComodin(const engine::Node* nodo) const;
    // A joker question still up when the turn ends is closed: as refused (its onCancel runs)
    // or without a result (and accion emptied). Whether one was closed.
    bool cerrarPreguntaComodin(bool comoCancelada);
    // A flower of stars at z-order 10 that emits for `emision` seconds with particles living
    // `vida` seconds, moves from `desde` to `hasta` in `viaje` seconds and removes itself.
    void lanzarFlor(const engine::Vec2& desde, const engine::Vec2& hasta, float emision, float vida, float viaje);

    // ---- the timer
    // Schedules bajarTiempo every second (again: the count restarts from the full second).
    void programarTiempo();
    // segundos := 0, the tick stops, and so does the pulse of the timer label.
    void pararTiempo();
    // Whether the tick is scheduled.
    bool tiempoEnMarcha() const;
    // One second less on labelTiempo; the label pulses when 10 are left. Whether the time is up.
    bool restarSegundo();
    // The timer label stops pulsing and takes its size again.
    void pararPulsoTiempo();

    // ---- messages over the board
    // A notice (a text key, or a finished text) that fades in, stays and fades out, higher up
    // once the list holds three rows; notices are drawn over older ones and go when they end.
    void mostrarAviso(const std::string& clave);
    // The pulsing message in place of the keyboard: the key's text with the opponent's name.
    void mostrarMensajeTeclado(const std::string& clave);
    void ocultarMensajeTeclado();

    // ---- touches
    // One swallowing touch listener, cloned onto the check button, the nodes in `extras`, the
    // 26 keys, the delete key and the joker buttons. A touch is not taken while a popup or the
    // loading indicator is up or the board takes no touches, nor outside the touched node;
    // otherwise `alTocar` gets the node and answers whether the touch is taken.
    void ponerListenerTablero(std::function<bool(engine::Node*)> alTocar,
                              const std::vector<engine::Node*>& extras = {});

    // ---- records a board opens with
    // Why the record cannot be played on a board ("" when it can): its word is not five
    // letters a to z, its round is not 1 to 4, or its starred position is not 1 to 4. The
    // boards open the game's screen (or the main screen) instead, with the reason in the log.
    static std::string motivoPartidaNoJugable(const PartidaLive& partida);
    static std::string motivoPartidaNoJugable(const DatosPartida& partida);

    // ---- the board's state
    engine::Sprite* botonEnviar = nullptr;
    std::array<engine::Sprite*, 26> teclas{};
    engine::Sprite* teclaBorrar = nullptr;
    engine::Label* labelPuntos1 = nullptr;
    engine::Label* labelPuntos2 = nullptr;
    // Touches on the board and the back key are handled.
    bool tableroActivo = false;
    // The letters on the input line (and, after ponerPalabra, the word it showed).
    std::string palabraActual;
    // Failed requests in a row of the board's server calls.
    int reintentos = 0;
    engine::ui::ListView* listaPalabras = nullptr;
    // One label per typed letter, in typing order, each retained while held.
    std::vector<engine::Label*> letrasPuestas;
    int segundos = SEGUNDOS_TURNO;
    engine::Label* labelTiempo = nullptr;
    // Attempts used in the current turn.
    int intentos = 0;
    // The local player's and the opponent's (or bot's) points of the current word.
    int puntosActuales1 = 0;
    int puntosActuales2 = 0;
    bool hayRoboPuntos = false;
    // Holds the check button, the keys and the delete key; hidden while the player may not type.
    engine::Layer* capaTeclado = nullptr;
    // Rows (guessed words) added to the list.
    int numPalabrasPuestas = 0;
    bool acertada = false;
    // The white strip over the right edge of the list while it holds three rows or fewer.
    engine::WeakRef<engine::LayerColor> tapaLista;
    // The joker buttons and their count labels, in the order time, green, orange, steal. A
    // board that stops a button from acting sets it to null here.
    std::array<engine::Sprite*, 4> botonesComodin{};
    std::array<engine::Label*, 4> labelsComodin{};
    engine::WeakRef<engine::Label> labelMensajeTeclado;
    engine::WeakRef<engine::Sprite> fondoMensajeTeclado;

private:
    engine::WeakRef<engine::ui::Widget> filaActual_;
};
