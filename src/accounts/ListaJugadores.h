#pragma once

#include <functional>
#include <string>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Liveness.h"

class Alertas;
class Amigo;

namespace engine::ui {
class Button;
class ListView;
}  // namespace engine::ui

// The list page of the screens that list players (friends and enemies, search results, social
// and trivia friends): a vertical list view with its lower-left corner at (0, 90), one row per
// player ("sec_listados.png" holding the name), the footer "pie.png" under the last row, or one
// row with a message when there is nobody to show. The players of the rows are kept in the
// screen's list of Amigo records (Alertas::amigosInvitables) in row order, so that row i stands
// for record i.
class ListaJugadores {
public:
    static constexpr float kYNombre = 20;

    explicit ListaJugadores(Alertas* pantalla) : pantalla_(pantalla) {}

    // Takes away the list made before, when it is still there, and puts a new, empty one of that
    // size on the screen, over the stretched list background when asked. It has no selection
    // handler until alElegir.
    engine::ui::ListView* nueva(const engine::Size& tamano, bool conFondo);
    // The list on the screen now, or null.
    engine::ui::ListView* lista() const { return lista_.get(); }
    // Takes the list away, its rows first.
    void quitar();

    // Appends a row holding the name: black, size 28, left and top in a box of 300 x 60, at
    // (xNombre, 20) of the row. Returns the row, to hang more on.
    engine::ui::Button* fila(const std::string& nombre, float xNombre = 240);
    // Appends the one row of an empty or failed list: the text of the key, black, size 28,
    // centred in a box of 480 x 60 at (240, 20).
    engine::ui::Button* filaAviso(const char* clave);
    // Puts the footer "pie.png" at (240, y) of the last row.
    void cerrar(float yPie);

    // The selection handler: runs with the row's index when a selection ends (the finger lifted
    // on the row), and never for the start of one.
    void alElegir(std::function<void(long indice)> accion);

    // The screen's players: all released; appended (the list takes over the caller's reference;
    // null is ignored); the one that row `indice` stands for, or null.
    void vaciarJugadores();
    void agregarJugador(Amigo* amigo);
    Amigo* jugador(long indice) const;

private:
    Alertas* pantalla_;
    engine::WeakRef<engine::ui::ListView> lista_;
};
