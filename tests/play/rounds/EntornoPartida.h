#pragma once

#include <string>
#include <vector>

#include "support/app/ScreenTest.h"

class DatosPartida;
class PantallaPartida;

namespace engine {
class Label;
struct Vec2;
}  // namespace engine

namespace torvi_test {

// One game object as the game server writes it (in a list, or at the root of a reply). By
// default a game in play against "leo" (id 9) in Spanish, round 1, the player's first turn on
// the word "perro".
struct Juego {
    std::string id = "501";
    int estado = 1;
    int ganador = -1;
    int tuturno = 1;
    int ronda = 1;
    int idContrincante = 9;
    std::string nombre = "leo";
    int chat = 0;
    std::string fb;
    std::string idioma = "es";
    std::vector<std::string> mios{"0", "0", "0", "0"};
    std::vector<std::string> suyos{"0", "0", "0", "0"};
    std::vector<std::string> palabras{"", "", "", ""};
    std::string resuelta;
    std::string antigua;
    int robo = 0;
    int tipo = 1;
    std::string ordenPublicidad = "admob";
    // The word of the round in play, and the turns played on it.
    std::string palabra = "perro";
    int intentos = 1;

    // The members of the game object, without the braces.
    std::string miembros() const;
    std::string json() const { return "{" + miembros() + "}"; }
    // An accepted reply whose root object is this game, with more members when given.
    std::string respuesta(const std::string& otros = "") const;
    // The record the parser makes of it (one reference, the caller's).
    DatosPartida* datos() const;
};

// The tests of the screens between turns and rounds: a signed-in player (7, "ana"), the app's
// pictures found as the start-up finds them.
class EntornoPartida : public ScreenTest {
public:
    static constexpr int kIdPropio = 7;

protected:
    void SetUp() override;

    // Opens the screen of the game's record (released here: the screen keeps its own).
    PantallaPartida* abrirJuego(const Juego& juego);
    // Opens the screen of a notified game; its game-state request is pending.
    PantallaPartida* abrirPorId(const std::string& idPartida = "501");
    // The label of the running screen standing at that point, or null.
    static engine::Label* etiquetaEn(const engine::Vec2& punto);
    // Whether a label shows the green of a winner.
    static bool enVerde(const engine::Label* etiqueta);

    // The text the Spanish table gives the key.
    static std::string texto(const std::string& clave);
    // Whether a label shows exactly the key's text.
    static bool muestra(const std::string& clave);
    // The requests sent to the game server with that action.
    std::vector<FakeHttp::Request> peticiones(const std::string& accion) const {
        return FakeHttp::current().requestsWithAction(accion);
    }
    // The member names of a request body, in order.
    static std::vector<std::string> miembros(const std::string& cuerpo) { return FakeHttp::memberNames(cuerpo); }
    // The names of the messages sent to the Java side with that name.
    int cuantosJava(const std::string& nombre) const;
};

}  // namespace torvi_test
