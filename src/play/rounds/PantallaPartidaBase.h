#pragma once

#include <array>
#include <string>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Liveness.h"
#include "play/boards/PantallaJuegoBase.h"

class BaseBean;
class DatosPartida;

namespace engine {
class Label;
class Sprite;
class Value;
}  // namespace engine

// The base of the screens that show a game between its turns or rounds: the screen of a
// turn-based game and the screens between the rounds of real-time and bot games. It draws what
// the three share (background, header with the back arrow and the sound toggle, the bottom row
// with the chat, share and add-friend buttons, the "TOTAL" caption, the local player's caption
// and avatar) and answers the add-friend request; each screen then draws its own part (flag,
// opponent, score table, state, play button) and handles the touches.
//
// It also holds the pieces of that part that the screens draw alike: the opponent's avatar,
// the round-result sprites of the score table, the green of the higher score, and the
// full-screen ad with the Java side's two answers.
class PantallaPartidaBase : public PantallaJuegoBase {
public:
    // The font of every label of the game screens, white with the black shadow offset (2, -2).
    static constexpr const char* FUENTE = "RobotoCondensed-Regular.ttf";
    // The green of the higher score of a round and of the higher total.
    static const engine::Color4B VERDE_GANADOR;
    // The rows of the score table, rounds 1 to 4, and the heights of their round sprites.
    static constexpr std::array<float, 4> Y_FILAS{530, 466, 402, 338};
    static constexpr std::array<float, 4> Y_PALABRAS_RONDA{530, 465, 402, 336};
    // Where the local player's and the opponent's avatars stand.
    static const engine::Vec2 POSICION_AVATAR_PROPIO;
    static const engine::Vec2 POSICION_AVATAR_RIVAL;

    PantallaPartidaBase();
    ~PantallaPartidaBase() override;

    // Draws the common layout onto the screen. Each screen's own drawing calls it first, after
    // it has set datosPartida (the chat button shows whether the game has unread messages).
    void ponerDatosPartida();

    // The reply of the add-friend request ("nuevo_amigo"): the alert that the friend was
    // added, or the reply's message in a plain alert. Nothing is sent again.
    void aniadirAmigo(engine::network::HttpClient* client, engine::network::HttpResponse* response);

    // The game record of a turn-based game; null on the real-time and bot screens. It belongs
    // to the screen that shows it.
    DatosPartida* getDatosPartida() const { return datosPartida; }

    // ---- the full-screen ad
    // Touches stop (dejarPulsar false) and, that many seconds later, ponerPublicidadCompleta.
    void programarPublicidadCompleta(float espera);
    // The loading indicator, the two answers registered in "PubliSelectors", and the Java side
    // asked to show the ad ("mostrarPublicidadCompleta" with the game's "ordenPublicidad").
    void ponerPublicidadCompleta(engine::Node* nodo);
    // The ad was shown and closed: the counter goes back to 1 and the touches come back 1 s
    // later.
    void resetearPubliCompleta(engine::Node* nodo, const engine::Value& valor);
    // No ad could be shown: the touches come back at once; the counter stays.
    void publicidadNoCargada(engine::Node* nodo, const engine::Value& valor);
    void dejarPulsarPartida(engine::Node* nodo);

    // The common buttons (null until drawn and once gone).
    engine::WeakRef<engine::Sprite> btVolver;
    engine::WeakRef<engine::Sprite> btSonido;
    engine::WeakRef<engine::Sprite> btChat;
    engine::WeakRef<engine::Sprite> btNuevoAmigo;
    engine::WeakRef<engine::Sprite> btCompartir;
    // Touches on the screen are accepted; false while a full-screen ad is pending.
    bool dejarPulsar = true;
    // The opponent's user id.
    int idJugadorContrin = 0;
    // The language of the game shown: "es", "en" or "nl".
    std::string idioma;
    // The round-result sprites of the score table, rounds 1 to 4; null until drawn.
    std::array<engine::WeakRef<engine::Sprite>, 4> palabrasRonda;

protected:
    // A label of the game screens: white, with the shadow unless told; sized to its text, or in
    // the box, centred in it and aligned to its top. Autoreleased.
    static engine::Label* etiqueta(const std::string& texto, float tamano,
                                   const engine::Size& caja = engine::Size::ZERO, bool sombra = true);
    // The same label added to the screen at the point.
    engine::Label* ponerEtiqueta(const std::string& texto, float tamano, const engine::Vec2& posicion,
                                 const engine::Size& caja = engine::Size::ZERO, bool sombra = true);
    // A player's avatar: the profile picture of a social id that may go into a picture address,
    // shown over the placeholder "avatar_a" until it arrives, with the frame over it; otherwise
    // the letter avatar of the name, without a frame.
    void ponerAvatar(const engine::Vec2& posicion, const std::string& idFB, const std::string& nombre,
                     const char* marco);
    // The opponent's avatar with its frame "avatar_derech.png".
    void ponerAvatarRival(const std::string& idFB, const std::string& nombre);
    // The round-result sprite of a finished round (index 0 to 3) by who had more points, with
    // the round's word on it; kept in palabrasRonda.
    engine::Sprite* ponerPalabraRonda(int ronda, int puntosPropios, int puntosRival, const std::string& palabra);
    // Turns the label of the higher of two scores green; neither on a draw.
    static void marcarMayor(engine::Label* propio, engine::Label* rival, int puntosPropios, int puntosRival);
    // The check of a reply that is not sent again: the loading indicator goes and the reply is
    // read into the record; a failed or refused one shows its message in a plain alert (the
    // connection picture for a lost reply) and gives false.
    bool respuestaAceptada(engine::network::HttpResponse* response, BaseBean& registro);
    // The loading indicator and the add-friend request for that user; the reply goes to
    // aniadirAmigo.
    void mandarNuevoAmigo(int idNuevoAmigo);
    // The sound toggle: the sound setting turns over and the button shows its new state.
    void cambiarSonido();

    // The record of a turn-based game (not owned here).
    DatosPartida* datosPartida = nullptr;
};
