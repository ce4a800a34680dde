#include "play/boards/PantallaTablero.h"

#include "core/records/DatosPartida.h"
#include "frame/PantallaProvisional.h"

engine::Scene* PantallaTablero::createScene(DatosPartida* partida) {
    return PantallaProvisional::escena(create(partida), PantallaBase::TAG_ESCENA_TABLERO);
}

PantallaTablero* PantallaTablero::create(DatosPartida* partida) {
    auto* pantalla = new PantallaTablero();
    if (!pantalla->init(partida)) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

bool PantallaTablero::init(DatosPartida* partida) {
    PantallaBase::init();
    if (partida) partida->retain();
    if (partida_) partida_->release();
    partida_ = partida;
    PantallaProvisional::montar(this, "PantallaTablero");
    return true;
}

PantallaTablero::~PantallaTablero() {
    if (partida_) partida_->release();
}
