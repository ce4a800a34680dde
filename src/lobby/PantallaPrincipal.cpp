#include "lobby/PantallaPrincipal.h"

#include "core/records/Usuario.h"
#include "frame/PantallaProvisional.h"

engine::Scene* PantallaPrincipal::createScene(int tipoPartida, Usuario* usuario) {
    return PantallaProvisional::escena(create(tipoPartida, usuario));
}

PantallaPrincipal* PantallaPrincipal::create(int tipoPartida, Usuario* usuario) {
    auto* pantalla = new PantallaPrincipal();
    if (!pantalla->init(tipoPartida, usuario)) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

bool PantallaPrincipal::init(int, Usuario* usuario) {
    PantallaBase::init();
    if (usuario) usuario->retain();
    if (usuario_) usuario_->release();
    usuario_ = usuario;
    PantallaProvisional::montar(this, "PantallaPrincipal");
    return true;
}

PantallaPrincipal::~PantallaPrincipal() {
    if (usuario_) usuario_->release();
}
