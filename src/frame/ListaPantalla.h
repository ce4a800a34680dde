#pragma once

#include <functional>
#include <string>

#include "platform/engine/2d/TextStyle.h"
#include "platform/engine/base/Geometry.h"

namespace engine {
class Label;
class Node;
class Sprite;
namespace ui {
class Button;
class ListView;
}  // namespace ui
}  // namespace engine

// The list pages of the screens (top lists, finished games, friends, search results) and their
// rows: a vertical list view placed by its lower-left corner, rows that are buttons on a row
// picture with labels placed inside them, the line "pie.png" that closes a list, and the one
// row a list shows when it has nothing to show.
class ListaPantalla {
public:
    ListaPantalla() = delete;

    // What a list page's selection handler is given: the index of the row picked.
    using AlElegir = std::function<void(long indice)>;

    static constexpr const char* FILA = "sec_listados.png";

    // A vertical list of that size with its lower-left corner at `esquina`, added to the
    // screen. With `conFondo` it stands on the stretched picture "fondo_lista.png". The handler,
    // when given, hears the end of a selection only (the finger lifted on a row, not a drag).
    static engine::ui::ListView* crear(engine::Node* pantalla, const engine::Size& tamano, const engine::Vec2& esquina,
                                       AlElegir alElegir = {}, bool conFondo = false);

    // A row: a button of the picture without zoom on press; with `mismaPulsada` the same
    // picture also shows while pressed.
    static engine::ui::Button* fila(const std::string& imagen = FILA, bool mismaPulsada = false);

    // A text of a row in "RobotoCondensed-Regular.ttf" in a box (aligned to its top), placed at
    // the point inside the row.
    static engine::Label* texto(engine::Node* fila, const std::string& texto, float tamano, const engine::Size& caja,
                                const engine::Vec2& posicion, const engine::Color4B& color = engine::Color4B::BLACK,
                                engine::TextHAlignment alineacion = engine::TextHAlignment::LEFT);

    // A player's name in its usual place: size 28, black, in a 300 x 60 box at (x, 20).
    static engine::Label* nombre(engine::Node* fila, const std::string& nombre, float x = 240);

    // The row of a list that has nothing to show: the text of the key, size 28, black, centred
    // in a 480 x 60 box at (240, 20), on the row picture.
    static engine::ui::Button* filaVacia(const char* clave = "error_buscar_amigos", const std::string& imagen = FILA);

    // "pie.png" inside the row at (240, y): the line under a list's last row.
    static engine::Sprite* pie(engine::Node* fila, float y = -6);

    // Takes a list page off the screen, its rows first (a page that a new answer replaces);
    // nothing when it is null.
    static void quitar(engine::ui::ListView* lista);
};
