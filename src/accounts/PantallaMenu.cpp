#include "accounts/PantallaMenu.h"

#include "frame/PantallaProvisional.h"

engine::Scene* PantallaMenu::createScene() {
    return PantallaProvisional::escena(create());
}

PantallaMenu* PantallaMenu::create() {
    auto* pantalla = new PantallaMenu();
    if (!pantalla->init()) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

bool PantallaMenu::init() {
    PantallaProvisional::montar(this, "PantallaMenu");
    return true;
}
