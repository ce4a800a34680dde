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

// The login of a named account on a device that holds none: the player types the name and the
// password, the screen sends "login", stores the account of the reply and opens the main
// screen. A red button leads to the password recovery; the back icon and the back key return to
// the entry screen.
//
// Its edit boxes are hidden before every alert it opens and shown again when the alert closes
// (onCancel). A failed login, a refusal included, is sent again up to 20 times from what the
// boxes then hold; the failure after that is shown with the server's message.
class PantallaLogin : public Alertas {
public:
    // Re-sends after the first post of one touch of the play button.
    static constexpr int kReenvios = 20;

    static engine::Scene* createScene();
    static PantallaLogin* create();
    bool init() override;

    // The reply of "login".
    void recibirLogin(engine::network::HttpClient* client, engine::network::HttpResponse* response);

    // The alert was closed: the boxes come back.
    void onCancel() override;
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    engine::ui::EditBox* getCampoNombre() const { return campoNombre_; }
    engine::ui::EditBox* getCampoClave() const { return campoClave_; }

private:
    PantallaLogin();
    friend class CreacionPantalla;

    void construir();
    // The play button: checks the boxes, then sends the first post.
    void pulsarJugar();
    // Posts the request made from what the boxes hold now, trimmed.
    void enviarLogin();

    Reintentos reintentos_{kReenvios};
    // Children of the screen: they live as long as it does.
    engine::ui::EditBox* campoNombre_ = nullptr;
    engine::ui::EditBox* campoClave_ = nullptr;
    CamposFormulario campos_;
    ToquesPantalla toques_;
};
