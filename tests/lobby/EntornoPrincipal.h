#pragma once

#include <string>
#include <vector>

#include "lobby/PantallaPrincipal.h"
#include "support/app/ScreenTest.h"

namespace torvi_test {

// One game object of a "datos_principal" reply, as the game server writes it.
struct Juego {
    std::string id;
    std::string nombre = "rival";
    int tipoPendiente = -1;
    int ronda = 2;
    int idContrincante = 9;
    int ganador = -1;
    int chat = 0;
    int tipo = 1;
    int dias = 0, horas = 1, minutos = 5;
    std::string idioma = "es";
    std::string fb{};
    std::vector<int> mios{100, 0, 0, 0};
    std::vector<int> suyos{50, 0, 0, 0};

    std::string json() const;
};

// A "datos_principal" reply: the four lists and, when given, the other members' text (without
// braces, e.g. R"("tiempoReal":1,"ordenPublicidad":"adm")").
std::string respuestaLista(const std::vector<Juego>& mias, const std::vector<Juego>& pendientes = {},
                           const std::vector<Juego>& otro = {}, const std::vector<Juego>& terminadas = {},
                           const std::string& otrosMiembros = "");
// `n` games of one list, numbered from `desde` ("<prefijo><n>"), running games by default.
std::vector<Juego> juegos(const std::string& prefijo, int n, int desde = 1);

// The main screen's tests: a signed-in player (42, "ana", Spanish games), the how-to-play help
// already seen, and a main screen opened by abrir().
class EntornoPrincipal : public ScreenTest {
public:
    static constexpr int kIdPropio = 42;

protected:
    void SetUp() override;

    // Opens the main screen of that type (the record as createScene takes it; released here),
    // with no request of an earlier screen pending.
    PantallaPrincipal* abrir(int tipo = 0, Usuario* usuario = nullptr);
    // Answers the pending list request and lets the reply arrive.
    void responderLista(const std::string& cuerpo);
    // A game list of the four kinds answered at once after opening.
    PantallaPrincipal* abrirConLista(const std::string& cuerpo);

    // The game ids of the rows on the page shown, in order.
    std::vector<std::string> filas() const;
    // The row of that game, or null.
    engine::ui::Widget* fila(const std::string& idPartida) const;
    // The child of the row showing the picture, or null.
    engine::Node* enFila(const std::string& idPartida, const std::string& imagen) const;
    // Scrolls the row of that game into view and taps its button showing the picture; whether
    // the touch was claimed.
    bool tocarEnFila(const std::string& idPartida, const std::string& imagen);
    // Selects the row of that game as a tap does.
    void tocarFila(const std::string& idPartida);
    // The text of a key in the test's text table (Spanish).
    static std::string texto(const std::string& clave);
    // The names of the messages sent to the Java side, in order, and how many of one name.
    std::vector<std::string> mensajesJava() const;
    int cuantosJava(const std::string& nombre) const;
    // The requests sent to the game server with that action.
    std::vector<FakeHttp::Request> peticiones(const std::string& accion) const {
        return FakeHttp::current().requestsWithAction(accion);
    }
    // The member names of a request body, in order.
    static std::vector<std::string> miembros(const std::string& cuerpo) { return FakeHttp::memberNames(cuerpo); }

    PantallaPrincipal* pantalla = nullptr;
};

}  // namespace torvi_test
