#include "accounts/PantallaNuevaPartidaBuscarUsu.h"

#include "frame/PantallaProvisional.h"

engine::Scene* PantallaNuevaPartidaBuscarUsu::createScene(bool amigo, bool nuevaPartida, int valor) {
    return PantallaProvisional::escena(create(amigo, nuevaPartida, valor));
}

PantallaNuevaPartidaBuscarUsu* PantallaNuevaPartidaBuscarUsu::create(bool amigo, bool nuevaPartida, int valor) {
    auto* pantalla = new PantallaNuevaPartidaBuscarUsu();
    if (!pantalla->init(amigo, nuevaPartida, valor)) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

bool PantallaNuevaPartidaBuscarUsu::init(bool, bool, int) {
    PantallaProvisional::montar(this, "PantallaNuevaPartidaBuscarUsu");
    return true;
}
