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
// and trivia friends), made of the frame's list pieces (ListaPantalla): a vertical list view with
// its lower-left corner at (0, 90) that a new answer replaces, one row per player holding the
// name, the footer under the last row, or one row with a message when there is nobody to show.
// The players of the rows are kept in the screen's list of Amigo records
// (Alertas::amigosInvitables) in row order, so that row i stands for record i.
class ListaJugadores {
public:
    static constexpr float kYNombre = 20;

    explicit ListaJugadores(Alertas* pantalla) : pantalla_(pantalla) {}

    // What runs with the row's index when a selection of a row ends.
    using AlElegir = std::function<void(long indice)>;

    // Takes away the list made before, when it is still there, and puts a new, empty one of that
    // size on the screen, over the stretched list background when asked. Without `alElegir` a
    // row picks nothing.
    engine::ui::ListView* nueva(const engine::Size& tamano, bool conFondo, AlElegir alElegir = {});
    // The list on the screen now, or null.
    engine::ui::ListView* lista() const { return lista_.get(); }
    // Takes the list away, its rows first.
    void quitar();

    // Appends a row holding the name (ListaPantalla::nombre) at (xNombre, 20) of the row.
    // Returns the row, to hang more on.
    engine::ui::Button* fila(const std::string& nombre, float xNombre = 240);
    // Appends the one row of an empty or failed list, with the text of the key.
    engine::ui::Button* filaAviso(const char* clave);
    // Puts the footer "pie.png" at (240, y) of the last row.
    void cerrar(float yPie);

    // The screen's players: all released; appended (the list takes over the caller's reference;
    // null is ignored); the one that row `indice` stands for, or null.
    void vaciarJugadores();
    void agregarJugador(Amigo* amigo);
    Amigo* jugador(long indice) const;

private:
    Alertas* pantalla_;
    engine::WeakRef<engine::ui::ListView> lista_;
};
