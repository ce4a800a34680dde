#pragma once

#include <string>
#include <vector>

#include "support/app/ScreenTest.h"

class PartidaLive;

namespace engine {
class Node;
namespace ui {
class Widget;
}
}  // namespace engine

namespace torvi_test {

class TableroPrueba;

// The tests of the common board and the game-screen base: a stored account, the app's pictures
// found as the start-up finds them, and helpers to make a game record and open the test board.
class EntornoTablero : public ScreenTest {
protected:
    void SetUp() override;

    // A real-time game record as event 2 leaves it (the other player "leo", id 9), in `ronda`.
    // The caller owns it (one reference) and releases it.
    static PartidaLive* nuevaPartida(const std::string& palabra = "perro", int posComodin = 2, int ronda = 1);
    // Opens the test board for a new record (released here: the board keeps it).
    TableroPrueba* abrirTablero(const std::string& palabra = "perro", int posComodin = 2, int ronda = 1,
                                bool tiempoReal = true);

    // The picture files of a row's tiles, in position order (the number label and the marker
    // left out).
    static std::vector<std::string> fichas(engine::ui::Widget* fila);
    // The text the Spanish table gives the key.
    static std::string texto(const std::string& clave);
    // Whether a popup with the key's text (or a label holding it) is on screen.
    static bool muestra(const std::string& clave);
};

}  // namespace torvi_test
