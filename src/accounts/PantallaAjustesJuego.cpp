#include "accounts/PantallaAjustesJuego.h"

#include "frame/PantallaProvisional.h"

engine::Scene* PantallaAjustesJuego::createScene() {
    return PantallaProvisional::escena(create());
}

PantallaAjustesJuego* PantallaAjustesJuego::create() {
    auto* pantalla = new PantallaAjustesJuego();
    if (!pantalla->init()) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

bool PantallaAjustesJuego::init() {
    PantallaProvisional::montar(this, "PantallaAjustesJuego");
    return true;
}
