#include "play/boards/PantallaTableroLive.h"

#include "core/records/PartidaLive.h"
#include "frame/PantallaProvisional.h"

engine::Scene* PantallaTableroLive::createScene(PartidaLive* partida) {
    return PantallaProvisional::escena(create(partida), PantallaBase::TAG_ESCENA_TABLERO);
}

PantallaTableroLive* PantallaTableroLive::create(PartidaLive* partida) {
    auto* pantalla = new PantallaTableroLive();
    if (!pantalla->init(partida)) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

bool PantallaTableroLive::init(PartidaLive* partida) {
    PantallaBase::init();
    if (partida) partida->retain();
    if (partida_) partida_->release();
    partida_ = partida;
    PantallaProvisional::montar(this, "PantallaTableroLive");
    return true;
}

PantallaTableroLive::~PantallaTableroLive() {
    if (partida_) partida_->release();
}
