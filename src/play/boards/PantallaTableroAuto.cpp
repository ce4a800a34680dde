#include "play/boards/PantallaTableroAuto.h"

#include "core/records/PartidaLive.h"
#include "frame/PantallaProvisional.h"

engine::Scene* PantallaTableroAuto::createScene(PartidaLive* partida) {
    return PantallaProvisional::escena(create(partida), PantallaBase::TAG_ESCENA_TABLERO);
}

PantallaTableroAuto* PantallaTableroAuto::create(PartidaLive* partida) {
    auto* pantalla = new PantallaTableroAuto();
    if (!pantalla->init(partida)) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

bool PantallaTableroAuto::init(PartidaLive* partida) {
    PantallaBase::init();
    if (partida) partida->retain();
    if (partida_) partida_->release();
    partida_ = partida;
    PantallaProvisional::montar(this, "PantallaTableroAuto");
    return true;
}

PantallaTableroAuto::~PantallaTableroAuto() {
    if (partida_) partida_->release();
}
