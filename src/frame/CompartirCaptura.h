#pragma once

#include "platform/engine/base/Geometry.h"

class Alertas;

// The share button of the top lists and of a player's totals. With a social-network id stored:
// the banner ad goes, the header strip "cabecera_texto.png" is put over the screen where the
// screen wants it, and the screenshot goes to the Java side (Alertas::capturarPantalla).
// Without one: the player logs in first (Alertas::loginFB, with fbAmigos cleared so that the
// login ends in the share).
class CompartirCaptura {
public:
    CompartirCaptura() = delete;

    static void compartir(Alertas* pantalla, const engine::Vec2& posicionCabecera, float escalaCabecera);
};
