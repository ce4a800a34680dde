#include "accounts/PantallaNuevaPartida.h"

#include "frame/PantallaProvisional.h"

engine::Scene* PantallaNuevaPartida::createScene() {
    return PantallaProvisional::escena(create());
}

PantallaNuevaPartida* PantallaNuevaPartida::create() {
    auto* pantalla = new PantallaNuevaPartida();
    if (!pantalla->init()) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

bool PantallaNuevaPartida::init() {
    PantallaProvisional::montar(this, "PantallaNuevaPartida");
    return true;
}
