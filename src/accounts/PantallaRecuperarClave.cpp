/*
 * Sends a name and a mail address to the game server to start a password recovery, then shows the
 * result on the same screen. The accept button leads to pulsarAceptar, which refuses empty boxes
 * or posts the request, and recibirLogin turns the reply into an alert. Every alert goes through
 * the group of edit boxes, and onCancel brings that group back.
 */
#include "accounts/PantallaRecuperarClave.h"

#include "accounts/PantallaEntrada.h"
#include "accounts/PantallaLogin.h"
#include "core/config/Constantes.h"
#include "core/net/HacerPeticion.h"
#include "core/records/Usuario.h"
#include "core/util/Utilidades.h"
#include "frame/CabeceraPantalla.h"
#include "frame/CreacionPantalla.h"
#include "frame/TeclaAtras.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

using engine::Size;
using engine::Vec2;

// The guard is evaluated later and reads the flags as they are then, so the icon and the button
// can be registered once and still respect an open popup or a running request.
PantallaRecuperarClave::PantallaRecuperarClave() : toques_([this] { return hayCargando || hayPopup; }, true) {}

engine::Scene* PantallaRecuperarClave::createScene() {
    return CreacionPantalla::escena(create());
}

PantallaRecuperarClave* PantallaRecuperarClave::create() {
    return CreacionPantalla::crear<PantallaRecuperarClave>();
}

// No screen tag: coming back to the foreground here asks the Java side for nothing.
bool PantallaRecuperarClave::init() {
    visibleSize = engine::Director::getInstance().getVisibleSize();
    // The handler captures nothing, so it does not depend on the state of this screen.
    TeclaAtras::instalar(this, TeclaAtras::Modo::CERRAR_POPUP,
                         [] { engine::Director::getInstance().replaceScene(PantallaEntrada::createScene()); });
    construir();
    return true;
}

// Both labels stand 50 above their boxes: 610 over 560 and 480 over 430.
void PantallaRecuperarClave::construir() {
    using F = FormularioCuenta;
    engine::Sprite* volver = CabeceraPantalla::cabecera(this, "t_recuperar_pass", 36);
    F::panel(this);
    F::rotuloCampo(this, "login_sin_correo", Vec2(240, 610));
    campoNombre_ =
        F::campo(this, this, Utilidades::obtenerCadenaIdioma("usuario"), Vec2(240, 560), Size(400, 50), 13, 0);
    F::rotuloCampo(this, "correo_desc_mail_rec", Vec2(240, 480));
    campoMail_ = F::campo(this, this, Utilidades::obtenerCadenaIdioma("correo_desc_mail_rec"), Vec2(240, 430),
                          Size(400, 50), 50, 2);
    engine::Sprite* aceptar = F::boton(this, "bt_verde.png", Vec2(240, 320), "aceptar", 32);
    // Both boxes must be in the group before the first alert, because hiding and showing act on
    // the group and not on the single fields.
    campos_.agregar(campoNombre_);
    campos_.agregar(campoMail_);

    toques_.anadir(volver, [] { engine::Director::getInstance().replaceScene(PantallaLogin::createScene()); });
    toques_.anadir(aceptar, [this] { pulsarAceptar(); });
}

void PantallaRecuperarClave::pulsarAceptar() {
    const std::string nombre = FormularioCuenta::recortado(campoNombre_);
    const std::string mail = FormularioCuenta::recortado(campoMail_);
    // Trimming comes first, so a box with only blanks counts as empty. Unlike the sign-up, no
    // minimum length is asked for: a name of two letters is sent and the server decides.
    if (nombre.empty() || mail.empty()) {
        campos_.alerta(this, "error_campos");
        return;
    }
    // Shown only after the check, so that refused input does not leave the indicator up with no
    // reply to take it away.
    mostrarCargando();
    Usuario peticion;
    peticion.setNombre(nombre.c_str());
    peticion.setMail(mail.c_str());
    peticion.setAccion(Constantes::ACCION_RECUPERAR_CONTRASENA_CORREO);
    HacerPeticion::peticion(peticion.serialize(), engine::bindAlive(this, [this](auto* client, auto* response) {
                                recibirLogin(client, response);
                            }));
}

void PantallaRecuperarClave::recibirLogin(engine::network::HttpClient* /*client*/,
                                          engine::network::HttpResponse* response) {
    // Hidden before the reply is read, so acceptance and refusal both open their alert without the
    // indicator.
    ocultarCargando();
    Usuario respuesta;
    // This call must come before the message is read, since respuesta is empty until the reply has
    // been put into it.
    const bool aceptada = FormularioCuenta::respuestaAceptada(response, respuesta);
    // Success shows a fixed text and a refusal shows the server's own message. Neither resends, so
    // trying again takes another press of the button.
    campos_.alerta(this, aceptada ? "texto_recuperar_pass" : respuesta.getMensaje());
}

void PantallaRecuperarClave::onCancel() {
    campos_.mostrar();
}
