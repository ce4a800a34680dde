#include "play/rounds/PantallaPartidaAuto.h"

#include "core/records/PartidaLive.h"
#include "frame/PantallaProvisional.h"

engine::Scene* PantallaPartidaAuto::createScene(PartidaLive* partida) {
    return PantallaProvisional::escena(create(partida));
}

PantallaPartidaAuto* PantallaPartidaAuto::create(PartidaLive* partida) {
    auto* pantalla = new PantallaPartidaAuto();
    if (!pantalla->init(partida)) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

bool PantallaPartidaAuto::init(PartidaLive* partida) {
    PantallaBase::init();
    if (partida) partida->retain();
    if (partida_) partida_->release();
    partida_ = partida;
    PantallaProvisional::montar(this, "PantallaPartidaAuto");
    return true;
}

PantallaPartidaAuto::~PantallaPartidaAuto() {
    if (partida_) partida_->release();
}
