#include "play/rounds/PantallaPartidaLive.h"

#include "core/records/PartidaLive.h"
#include "frame/PantallaProvisional.h"

engine::Scene* PantallaPartidaLive::createScene(PartidaLive* partida) {
    return PantallaProvisional::escena(create(partida));
}

PantallaPartidaLive* PantallaPartidaLive::create(PartidaLive* partida) {
    auto* pantalla = new PantallaPartidaLive();
    if (!pantalla->init(partida)) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

bool PantallaPartidaLive::init(PartidaLive* partida) {
    PantallaBase::init();
    if (partida) partida->retain();
    if (partida_) partida_->release();
    partida_ = partida;
    PantallaProvisional::montar(this, "PantallaPartidaLive");
    return true;
}

PantallaPartidaLive::~PantallaPartidaLive() {
    if (partida_) partida_->release();
}
