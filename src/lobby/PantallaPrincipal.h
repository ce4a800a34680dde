#pragma once

#include "frame/Alertas.h"

class Usuario;

namespace engine {
class Scene;
}

// The player's home screen with every game. For now a placeholder that shows its name and ignores
// the back key. It keeps the record it is given while it lives.
class PantallaPrincipal : public Alertas {
public:
    static engine::Scene* createScene(int tipoPartida, Usuario* usuario);
    static PantallaPrincipal* create(int tipoPartida, Usuario* usuario);
    bool init(int tipoPartida, Usuario* usuario);
    ~PantallaPrincipal() override;

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    Usuario* getUsuario() const { return usuario_; }

private:
    Usuario* usuario_ = nullptr;
};
