#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frame/ToquesPantalla.h"

class Alertas;

namespace engine {
class Sprite;
}

// The menu screens' layout and behaviour, built from a table of rows: the standard top
// (CabeceraPantalla) with the menu's title; rows 100 apart from y 650 down, each the background
// "sec.png" at (240, y), an icon at (55, y + 5) and a caption (a text key, size 28, black, in a
// 300 x 50 box aligned left and top) at (270, y); and "pie.png" 55 below the last row.
//
// Touching a row anywhere on its background (its icon and caption lie on it) opens what the
// row leads to; the back icon and the back key lead to the parent. Touches do nothing while
// the loading indicator or a popup is up; the back key then takes the popup rule of
// TeclaAtras::Modo::CERRAR_POPUP. No sound and no pulse go with the touches.
class MenuPantalla {
public:
    MenuPantalla() = delete;

    struct Fila {
        // The icon's picture; none when empty.
        std::string icono;
        std::string clave;
        // What touching the row's background does; when empty the background is no target.
        std::function<void()> destino;
        float escalaIcono = 1;
        float xTexto = 270;
    };

    struct Montado {
        // Further targets of the menu (icons of a row) take the same rule as its rows.
        ToquesPantalla toques;
        engine::Sprite* volver = nullptr;
        // The row backgrounds, top to bottom.
        std::vector<engine::Sprite*> fondos;
    };

    static constexpr float Y_PRIMERA_FILA = 650;
    static constexpr float PASO_FILAS = 100;

    // Builds the menu on the screen: the back key first, then the drawing, then the touches.
    static Montado montar(Alertas* pantalla, const char* titulo, const std::vector<Fila>& filas,
                          std::function<void()> alPadre);
};
