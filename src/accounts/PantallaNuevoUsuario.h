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

// The sign-up of a new named account on a device that holds none: name, password twice and a
// mail address. The screen checks what was typed, sends "crear_usuario_sin_correo", stores the
// new account and opens the main screen; the back icon and the back key return to the entry
// screen.
//
// The name and the passwords are sent without the blanks around them; the mail is sent as it
// was typed and stored trimmed. Its edit boxes are hidden before every alert it opens and come
// back when the alert closes. A failure, a refusal included, is sent again up to 20 times.
class PantallaNuevoUsuario : public Alertas {
public:
    static constexpr int kReenvios = 20;

    static engine::Scene* createScene();
    static PantallaNuevoUsuario* create();
    bool init() override;

    // The reply of "crear_usuario_sin_correo".
    void recibirNuevoUsuario(engine::network::HttpClient* client, engine::network::HttpResponse* response);

    // The alert was closed: the four boxes come back.
    void onCancel() override;
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    engine::ui::EditBox* getCampoNombre() const { return campoNombre_; }
    engine::ui::EditBox* getCampoClave() const { return campoClave_; }
    engine::ui::EditBox* getCampoRepetir() const { return campoRepetir_; }
    engine::ui::EditBox* getCampoMail() const { return campoMail_; }

private:
    PantallaNuevoUsuario();
    friend class CreacionPantalla;

    void construir();
    // The play button: checks the boxes in order, then sends the first post.
    void pulsarJugar();
    // Posts the request made from what the boxes hold now.
    void enviarNuevoUsuario();

    Reintentos reintentos_{kReenvios};
    engine::ui::EditBox* campoNombre_ = nullptr;
    engine::ui::EditBox* campoClave_ = nullptr;
    engine::ui::EditBox* campoRepetir_ = nullptr;
    engine::ui::EditBox* campoMail_ = nullptr;
    CamposFormulario campos_;
    ToquesPantalla toques_;
};
