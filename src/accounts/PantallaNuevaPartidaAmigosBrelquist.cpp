#include "accounts/PantallaNuevaPartidaAmigosBrelquist.h"

#include "frame/PantallaProvisional.h"

engine::Scene* PantallaNuevaPartidaAmigosBrelquist::createScene() {
    return PantallaProvisional::escena(create());
}

PantallaNuevaPartidaAmigosBrelquist* PantallaNuevaPartidaAmigosBrelquist::create() {
    auto* pantalla = new PantallaNuevaPartidaAmigosBrelquist();
    if (!pantalla->init()) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

bool PantallaNuevaPartidaAmigosBrelquist::init() {
    PantallaProvisional::montar(this, "PantallaNuevaPartidaAmigosBrelquist");
    return true;
}
