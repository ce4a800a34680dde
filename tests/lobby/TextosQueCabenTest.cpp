/*
 * Runs through the main screen and the screens behind it once per language and measures the texts
 * on each. For every screen the order is the same: open it, answer its request if it waits for
 * one, let half a second pass so the content is drawn, then call revisar(). The language is set
 * before the first screen of a round opens, so all the screens of that round are built with it.
 */
#include <functional>
#include <string>
#include <vector>

#include "core/util/Utilidades.h"
#include "lobby/EntornoPrincipal.h"
#include "lobby/PantallaAjustesEstadisticas.h"
#include "lobby/PantallaMenuRanking.h"
#include "lobby/PantallaRanking.h"
#include "lobby/PantallaTerminadas.h"
#include "platform/engine/scene/Application.h"
#include "support/TextFit.h"

namespace torvi_test {
namespace {

// The main screen and the lists reached from it, filled with the longest things a player meets
// (names of 13 letters, ages in days and hours, numbers in the millions), in both languages of
// the interface: no text is cut or spills out of its box, and none runs over the back icon.
class TextosQueCabenTest : public EntornoPrincipal {
protected:
    static void idioma(const std::string& codigo) {
        // The text table is reset after the language changes, so that texts looked up from here on
        // come from the new language and not from a table already loaded.
        engine::Application::getInstance().setCurrentLanguage(codigo);
        Utilidades::resetTextTableForTests();
    }
    void revisar(const std::string& donde) {
        // Reports each text as a failure of its own without stopping, so one run names all the
        // places that need attention.
        for (const std::string& falta : textsCutOrOverlapping()) ADD_FAILURE() << donde << ": " << falta;
    }
};

// The four rounds add up to 5100 against 5250, so the score is two four-digit numbers side by
// side.
Juego largo(const std::string& id, int tipoPendiente = -1) {
    Juego juego;
    juego.id = id;
    juego.nombre = "Invitado15090";
    juego.tipoPendiente = tipoPendiente;
    juego.dias = 2;
    juego.horas = 23;
    juego.mios = {1350, 1300, 1150, 1300};
    juego.suyos = {1200, 1350, 1350, 1350};
    return juego;
}

TEST_F(TextosQueCabenTest, NoTextIsCutOrRunsOverTheBackIconInEitherLanguage) {
    const std::string ranking = R"({"correcto":"true","posicionUsuario":1234567,"totalUsu":9876543,)"
                                R"("listaNombres":["Invitado15090","ana"],"listaNumPartidasGanadas":[9876543,12]})";
    const std::string totales = R"({"correcto":"true","partidasGanadas":123456,"partidasPerdidas":654321,)"
                                R"("palabras":9876543,"puntos":98765432})";
    for (const char* codigo : {"es", "en"}) {
        idioma(codigo);
        // Pending types 0, 1 and 2 are all present, since each may be worded differently.
        abrirConLista(respuestaLista({largo("1")}, {largo("2", 0), largo("3", 1), largo("4", 2)}, {largo("5")},
                                     {largo("6")}, R"("tiempoReal":1)"));
        advance(0.5);
        revisar(std::string(codigo) + ", main screen");

        open<PantallaTerminadas>(PantallaTerminadas::createScene(false));
        http().respondToAction("listado_partidas_terminadas_unico",
                               respuestaLista({}, {}, {}, {largo("7"), largo("8")}));
        advance(0.5);
        revisar(std::string(codigo) + ", finished games");

        open<PantallaMenuRanking>(PantallaMenuRanking::createScene());
        advance(0.5);
        revisar(std::string(codigo) + ", ranking menu");
        for (int tipo = 1; tipo <= 4; ++tipo) {
            open<PantallaRanking>(PantallaRanking::createScene(tipo));
            // The action depends on the kind of list, while the same reply serves all four.
            http().respondToAction(PantallaRanking::accion(tipo), ranking);
            advance(0.5);
            revisar(std::string(codigo) + ", top list " + std::to_string(tipo));
        }

        open<PantallaAjustesEstadisticas>(PantallaAjustesEstadisticas::createScene(kIdPropio));
        http().respondToAction("obtener_estadis_totales", totales);
        advance(0.5);
        revisar(std::string(codigo) + ", totals");
    }
}

}  // namespace
}  // namespace torvi_test
