#pragma once

#include <string>

#include "accounts/FormularioCuenta.h"
#include "frame/Alertas.h"
#include "frame/ToquesPantalla.h"

namespace engine {
class Node;
class Scene;
class Value;
namespace network {
class HttpClient;
class HttpResponse;
}  // namespace network
}  // namespace engine

// The first screen of a device that holds no account, with four ways in: the social-network
// login (through the Java side, then "login_fb"), a new account, a guest account
// ("crear_invitado") and the login with name and password. The guest and social roads end on
// this screen: the account of the reply is stored and the main screen opens. The screen also
// writes the first-run values of the store when they are missing (after a log-out).
//
// Its rows react whatever is showing (an alert, the loading indicator), and the back key ends
// the app in every case.
class PantallaEntrada : public Alertas {
public:
    // The handler group of the social login's two answers.
    static constexpr const char* GRUPO_SELECTORES = "PantallaEntradaSelectors";
    // Re-sends of a failed guest request after its first post.
    static constexpr int kReenviosInvitado = 20;

    static engine::Scene* createScene();
    static PantallaEntrada* create();
    bool init() override;
    ~PantallaEntrada() override;

    // The reply of "crear_invitado".
    void recibirLoginInvitado(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    // Starts the social login: asks the Java side to log the player in.
    void loginFB();
    // The Java side's two answers to "loginFB".
    void loginFBCompleto(engine::Node* node, const engine::Value& value);
    void loginFBError(engine::Node* node, const engine::Value& value);
    // The reply of "login_fb".
    void recivirLoginFBCompleto(engine::network::HttpClient* client, engine::network::HttpResponse* response);

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}

private:
    PantallaEntrada();
    friend class CreacionPantalla;

    void construir();
    // The guest row: a new guest request, with the re-sends counted from 0 again.
    void pedirInvitado();
    void enviarInvitado();
    // The social login has ended (an answer came or the screen goes): its handlers and the
    // process flag go.
    void terminarLoginFB();

    Reintentos reintentosInvitado_{kReenviosInvitado};
    // A social login of this screen waits for the Java side's answer.
    bool esperandoFB_ = false;
    ToquesPantalla toques_;
};
