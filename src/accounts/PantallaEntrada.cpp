#include "accounts/PantallaEntrada.h"

#include "frame/PantallaProvisional.h"

engine::Scene* PantallaEntrada::createScene() {
    return PantallaProvisional::escena(create());
}

PantallaEntrada* PantallaEntrada::create() {
    auto* pantalla = new PantallaEntrada();
    if (!pantalla->init()) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

bool PantallaEntrada::init() {
    PantallaBase::init();
    PantallaProvisional::montar(this, "PantallaEntrada");
    return true;
}
