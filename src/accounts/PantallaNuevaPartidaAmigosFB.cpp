#include "accounts/PantallaNuevaPartidaAmigosFB.h"

#include "frame/PantallaProvisional.h"

engine::Scene* PantallaNuevaPartidaAmigosFB::createScene() {
    return PantallaProvisional::escena(create());
}

PantallaNuevaPartidaAmigosFB* PantallaNuevaPartidaAmigosFB::create() {
    auto* pantalla = new PantallaNuevaPartidaAmigosFB();
    if (!pantalla->init()) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

bool PantallaNuevaPartidaAmigosFB::init() {
    PantallaProvisional::montar(this, "PantallaNuevaPartidaAmigosFB");
    return true;
}
