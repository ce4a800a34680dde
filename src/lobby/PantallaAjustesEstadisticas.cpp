#include "lobby/PantallaAjustesEstadisticas.h"

#include "frame/PantallaProvisional.h"

engine::Scene* PantallaAjustesEstadisticas::createScene(int idUsuario) {
    return PantallaProvisional::escena(create(idUsuario));
}

PantallaAjustesEstadisticas* PantallaAjustesEstadisticas::create(int idUsuario) {
    auto* pantalla = new PantallaAjustesEstadisticas();
    if (!pantalla->init(idUsuario)) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

bool PantallaAjustesEstadisticas::init(int) {
    PantallaProvisional::montar(this, "PantallaAjustesEstadisticas");
    return true;
}
