#include "lobby/PantallaTerminadas.h"

#include "frame/PantallaProvisional.h"

engine::Scene* PantallaTerminadas::createScene(bool valor) {
    return PantallaProvisional::escena(create(valor));
}

PantallaTerminadas* PantallaTerminadas::create(bool valor) {
    auto* pantalla = new PantallaTerminadas();
    if (!pantalla->init(valor)) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

bool PantallaTerminadas::init(bool) {
    PantallaBase::init();
    PantallaProvisional::montar(this, "PantallaTerminadas");
    return true;
}
