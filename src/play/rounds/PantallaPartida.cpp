#include "play/rounds/PantallaPartida.h"

#include "core/records/DatosPartida.h"
#include "frame/PantallaProvisional.h"

engine::Scene* PantallaPartida::createScene(DatosPartida* partida) {
    return PantallaProvisional::escena(create(partida));
}

engine::Scene* PantallaPartida::createScene(std::string idPartida) {
    return PantallaProvisional::escena(create(idPartida));
}

PantallaPartida* PantallaPartida::create(DatosPartida* partida) {
    auto* pantalla = new PantallaPartida();
    if (!pantalla->init(partida)) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

PantallaPartida* PantallaPartida::create(std::string idPartida) {
    auto* pantalla = new PantallaPartida();
    if (!pantalla->init(idPartida)) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

bool PantallaPartida::init(DatosPartida* partida) {
    PantallaBase::init();
    if (partida) partida->retain();
    if (partida_) partida_->release();
    partida_ = partida;
    PantallaProvisional::montar(this, "PantallaPartida");
    return true;
}

bool PantallaPartida::init(std::string) {
    PantallaBase::init();
    PantallaProvisional::montar(this, "PantallaPartida");
    return true;
}

PantallaPartida::~PantallaPartida() {
    if (partida_) partida_->release();
}
