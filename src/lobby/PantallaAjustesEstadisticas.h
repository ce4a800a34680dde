#pragma once

#include "frame/Alertas.h"

namespace engine {
class Scene;
}

// A player's totals. For now a placeholder that shows its name and ignores the back key.
class PantallaAjustesEstadisticas : public Alertas {
public:
    static engine::Scene* createScene(int idUsuario);
    static PantallaAjustesEstadisticas* create(int idUsuario);
    bool init(int idUsuario);

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}
};
