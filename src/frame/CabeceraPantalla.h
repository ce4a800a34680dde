#pragma once

#include "platform/engine/base/Geometry.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// The standard top of the menu, list and settings screens, in pieces and whole: the background
// "fondo.jpg" over the screen, the header band "cabecera.jpg" with the screen's title (a text
// key), the back icon "ico_volver.png" in its left corner, and the shadow line "pie.png" turned
// under the band. Each piece is added to the screen and returned.
class CabeceraPantalla {
public:
    CabeceraPantalla() = delete;

    // The title size of the menus and of most screens.
    static constexpr float TAMANO_TITULO = 40;
    static constexpr float Y_PIE_SUPERIOR = 705;

    // "fondo.jpg" at (240, 400).
    static engine::Sprite* fondo(engine::Node* pantalla);
    // Where the title stands unless told.
    static constexpr engine::Vec2 POSICION_TITULO{240, 765};

    // "cabecera.jpg" at (240, 762) and over it, at (240, 765) unless told, the text of the key
    // in "RobotoCondensed-Regular.ttf" of that size with the black shadow offset (2, -2). Gives
    // the title; with no key the band has none (a screen that puts a picture there) and gives
    // null.
    static engine::Label* banda(engine::Node* pantalla, const char* clave, float tamano = TAMANO_TITULO,
                                const engine::Vec2& posicionTitulo = POSICION_TITULO);
    // "ico_volver.png", at (40, 762) unless told.
    static engine::Sprite* volver(engine::Node* pantalla, const engine::Vec2& posicion = engine::Vec2(40, 762));
    // "pie.png" at (240, y), turned by 180 degrees when `girado` (the line under the band).
    static engine::Sprite* pie(engine::Node* pantalla, float y, bool girado = false);
    // The top without the background (a screen whose background is its own): the band with the
    // title, the back icon and the turned line at Y_PIE_SUPERIOR. Gives the back icon.
    static engine::Sprite* cabecera(engine::Node* pantalla, const char* clave, float tamano = TAMANO_TITULO,
                                    const engine::Vec2& posicionTitulo = POSICION_TITULO);
    // The whole top: the background, then the band with the title, the back icon and the turned
    // line. Gives the back icon.
    static engine::Sprite* poner(engine::Node* pantalla, const char* clave, float tamano = TAMANO_TITULO);
};
