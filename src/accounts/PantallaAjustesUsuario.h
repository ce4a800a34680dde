#pragma once

#include <string>

#include "accounts/FormularioCuenta.h"
#include "frame/Alertas.h"
#include "frame/ToquesPantalla.h"
#include "platform/engine/base/Liveness.h"

namespace engine {
class Layer;
class LayerColor;
class Node;
class Scene;
namespace network {
class HttpClient;
class HttpResponse;
}  // namespace network
namespace ui {
class EditBox;
}
}  // namespace engine

// The player's account: a registered player changes the name and mail (confirmed with the
// current password) and, in a second form, the password; a guest turns the guest account into
// a named one. The layout is chosen once, from the stored guest flag, when the screen is built;
// a guest whose account became a named one gets the registered layout once the confirmation is
// closed. Each form sends one request, with no re-send.
//
// Every message of the screen, errors and successes alike, is shown in its own message popup,
// which hides every edit box while it is up (errors carry the caution picture). The back icon
// and the back key return to the settings menu.
class PantallaAjustesUsuario : public Alertas {
public:
    // The placeholder of the mail box: a sample address, the same in every language.
    static constexpr const char* EJEMPLO_MAIL = "nombre@correo.com";

    static engine::Scene* createScene();
    static PantallaAjustesUsuario* create();
    bool init() override;

    // The own message popup with the text of the key (or a server's message as it comes); an
    // error carries the caution picture. Nothing happens while it is already up.
    void mostrarAlertaAjustesError(const char* clave, bool error);
    // Closes the own message popup and shows the boxes again. The node is not used.
    void quitarHayPopupAjustesError(engine::Node* node);

    // The three forms: check what was typed and send the request.
    void mandarUsuarioServidor();
    void mandarCambioClaveServidor();
    void mandarCambioInvitadoPorUsuarioServidor();
    // Their replies.
    void repuestaUsuarioServidor(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void repuestaCambioClaveServidor(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void repuestaCambioInvitadoPorUsuarioServidor(engine::network::HttpClient* client,
                                                  engine::network::HttpResponse* response);

    // Result 1 of a shared popup: the name box comes back.
    void onCancel() override;
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    // The own message popup is up.
    bool hayPopupAjustesError = false;

    // The boxes of the layout shown; null for those it lacks.
    engine::ui::EditBox* getCampoNombre() const { return campoNombre_; }
    engine::ui::EditBox* getCampoClaveNueva() const { return campoClaveNueva_; }
    engine::ui::EditBox* getCampoRepetir() const { return campoRepetir_; }
    engine::ui::EditBox* getCampoMail() const { return campoMail_; }
    engine::ui::EditBox* getCampoClave() const { return campoClave_; }
    engine::ui::EditBox* getCampoClaveAnterior() const { return campoClaveAnterior_; }
    // Whether the guest layout is shown.
    bool esFormularioInvitado() const { return invitado_; }
    // The own message popup's overlay while it is up.
    engine::LayerColor* getFondoMensaje() const { return fondoMensaje_.get(); }

private:
    PantallaAjustesUsuario();
    friend class CreacionPantalla;

    // The layout of the guest flag as stored now, in the form layer (built anew each time).
    void construirFormulario();
    void construirRegistrado(engine::Node* capa);
    void construirInvitado(engine::Node* capa);
    engine::ui::EditBox* campo(engine::Node* capa, const char* claveRotulo, const engine::Vec2& posicionRotulo,
                               const std::string& placeholder, const engine::Vec2& posicion, float ancho, int maxLength,
                               int tipo);
    void enviar(class Usuario& peticion, void (PantallaAjustesUsuario::*respuesta)(engine::network::HttpClient*,
                                                                                   engine::network::HttpResponse*));
    void irAAjustes();
    // The common start of the three reply handlers: hides the loading indicator and shows the
    // failure, with the caution picture; whether the server accepted.
    bool respuestaAceptada(engine::network::HttpResponse* response);

    bool invitado_ = false;
    engine::ui::EditBox* campoNombre_ = nullptr;
    engine::ui::EditBox* campoClaveNueva_ = nullptr;
    engine::ui::EditBox* campoRepetir_ = nullptr;
    engine::ui::EditBox* campoMail_ = nullptr;
    engine::ui::EditBox* campoClave_ = nullptr;
    engine::ui::EditBox* campoClaveAnterior_ = nullptr;
    CamposFormulario campos_;
    // What the name and mail form and the guest form sent, stored when the server accepts it.
    std::string nombreEnviado_;
    std::string mailEnviado_;
    // The guest became a named player: the registered layout replaces the guest form when the
    // confirmation closes.
    bool reconstruirAlCerrar_ = false;
    engine::WeakRef<engine::Layer> formulario_;
    engine::WeakRef<engine::LayerColor> fondoMensaje_;
    ToquesPantalla toques_;
    ToquesPantalla toquesMensaje_;
};
