#pragma once

#include "accounts/FormularioCuenta.h"
#include "frame/Alertas.h"
#include "frame/ToquesPantalla.h"

namespace engine {
class Scene;
namespace network {
class HttpClient;
class HttpResponse;
}  // namespace network
namespace ui {
class EditBox;
}
}  // namespace engine

// Asks the game server to recover the password of a named account: the player types the name
// and the account's mail, the screen sends "recuperar_contrasena_con_correo" once and tells the
// outcome in an alert. Nothing is stored and the screen stays. The back icon leads to the login
// screen, the back key to the entry screen. Its edit boxes are hidden before every alert it
// opens and come back when the alert closes.
class PantallaRecuperarClave : public Alertas {
public:
    static engine::Scene* createScene();
    static PantallaRecuperarClave* create();
    bool init() override;

    // The reply of "recuperar_contrasena_con_correo".
    void recibirLogin(engine::network::HttpClient* client, engine::network::HttpResponse* response);

    void onCancel() override;
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    engine::ui::EditBox* getCampoNombre() const { return campoNombre_; }
    engine::ui::EditBox* getCampoMail() const { return campoMail_; }

private:
    PantallaRecuperarClave();
    friend class CreacionPantalla;

    void construir();
    void pulsarAceptar();

    engine::ui::EditBox* campoNombre_ = nullptr;
    engine::ui::EditBox* campoMail_ = nullptr;
    CamposFormulario campos_;
    ToquesPantalla toques_;
};
