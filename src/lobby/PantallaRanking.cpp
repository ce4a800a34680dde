#include "lobby/PantallaRanking.h"

#include "frame/PantallaProvisional.h"

engine::Scene* PantallaRanking::createScene(int tipo) {
    return PantallaProvisional::escena(create(tipo));
}

PantallaRanking* PantallaRanking::create(int tipo) {
    auto* pantalla = new PantallaRanking();
    if (!pantalla->init(tipo)) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

bool PantallaRanking::init(int) {
    PantallaProvisional::montar(this, "PantallaRanking");
    return true;
}
