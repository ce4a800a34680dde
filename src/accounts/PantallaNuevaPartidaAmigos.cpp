#include "accounts/PantallaNuevaPartidaAmigos.h"

#include "frame/PantallaProvisional.h"

engine::Scene* PantallaNuevaPartidaAmigos::createScene(bool soyAmigo, int dondeVolver) {
    return PantallaProvisional::escena(create(soyAmigo, dondeVolver));
}

PantallaNuevaPartidaAmigos* PantallaNuevaPartidaAmigos::create(bool soyAmigo, int dondeVolver) {
    auto* pantalla = new PantallaNuevaPartidaAmigos();
    if (!pantalla->init(soyAmigo, dondeVolver)) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

bool PantallaNuevaPartidaAmigos::init(bool, int) {
    PantallaProvisional::montar(this, "PantallaNuevaPartidaAmigos");
    return true;
}
