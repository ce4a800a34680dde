/*
 * Lets a registered user change name, mail and password, and lets a guest become a registered
 * user. One of two forms is built from the stored guest flag; a button trims and checks the boxes,
 * then posts a request through enviar, and the matching reply method writes the store only after
 * the server accepted. What was sent waits in nombreEnviado_ and mailEnviado_ until then. Failed
 * checks, refusals and successes all end in the screen's own message popup, which hides the edit
 * boxes while it is up and, after a guest's registration, rebuilds the form when it closes.
 */
#include "accounts/PantallaAjustesUsuario.h"

#include <algorithm>

#include "accounts/PantallaAjustes.h"
#include "core/config/Constantes.h"
#include "core/net/HacerPeticion.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "frame/CabeceraPantalla.h"
#include "frame/CreacionPantalla.h"
#include "frame/EtiquetasPopup.h"
#include "frame/TeclaAtras.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/LayerColor.h"
#include "platform/engine/scene/Scene.h"

using engine::Size;
using engine::Vec2;

namespace {

std::string texto(const char* clave) {
    return Utilidades::obtenerCadenaIdioma(clave);
}

// The checks of a new password: its three fields filled (the other is the old password or the
// new name), and the repetition equal byte for byte. The key of the one that fails, or null.
const char* fallaClaveNueva(const std::string& otro, const std::string& nueva, const std::string& repetida) {
    // The order matters: three empty boxes would pass the second check, since "" equals "". With a
    // new password typed and the repetition left empty, the message is therefore the one about
    // filling the fields and not the one about different passwords.
    return FormularioCuenta::primeraQueFalla({
        {!otro.empty() && !nueva.empty() && !repetida.empty(), "ERROR_LOCAL_CAMBIAR_AJUSTES_USU"},
        {nueva == repetida, "ERROR_LOCAL_CLAVES_DISTINTAS"},
    });
}

// Every request of the screen starts with its action and the stored user id.
void empezarPeticion(Usuario& peticion, const char* accion) {
    peticion.setAccion(accion);
    peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
}

}  // namespace

// The screen's own message has its own flag beside hayPopup, so it must be asked here too. The
// message's accept button is registered with toquesMensaje_ instead, because this predicate
// answers busy for as long as the message is up.
PantallaAjustesUsuario::PantallaAjustesUsuario()
    : toques_([this] { return hayCargando || hayPopup || hayPopupAjustesError; }, true) {}

engine::Scene* PantallaAjustesUsuario::createScene() {
    return CreacionPantalla::escena(create());
}

PantallaAjustesUsuario* PantallaAjustesUsuario::create() {
    return CreacionPantalla::crear<PantallaAjustesUsuario>();
}

bool PantallaAjustesUsuario::init() {
    visibleSize = engine::Director::getInstance().getVisibleSize();
    // The back key is judged by what is on top: it does nothing while a request is loading, closes
    // the screen's own message when that is up, and leaves for the settings menu only when no
    // other popup is open.
    TeclaAtras::alSoltar(this, [this] {
        if (hayCargando) return;
        if (hayPopupAjustesError) {
            quitarHayPopupAjustesError(nullptr);
            return;
        }
        if (!hayPopup) irAAjustes();
    });
    engine::Sprite* volver = CabeceraPantalla::poner(this, "usuario");
    FormularioCuenta::panel(this);
    toques_.anadir(volver, [this] { irAAjustes(); });
    construirFormulario();
    return true;
}

void PantallaAjustesUsuario::irAAjustes() {
    engine::Director::getInstance().replaceScene(PantallaAjustes::createScene());
}

// ---- layout

void PantallaAjustesUsuario::construirFormulario() {
    // On a rebuild the old layer goes with the boxes on it, so the set of boxes and the six
    // pointers are emptied as well. The guest form fills only three of them; campoMail_,
    // campoClave_ and campoClaveAnterior_ stay null there.
    if (engine::Layer* anterior = formulario_.get()) anterior->removeFromParentAndCleanup(true);
    campos_.vaciar();
    campoNombre_ = campoClaveNueva_ = campoRepetir_ = campoMail_ = campoClave_ = campoClaveAnterior_ = nullptr;
    engine::Layer* capa = engine::Layer::create();
    addChild(capa);
    formulario_ = capa;
    // Read from the store at each build, so the rebuild after a guest's registration picks the
    // registered form.
    invitado_ = BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SOY_INVITADO);
    if (invitado_) {
        construirInvitado(capa);
    } else {
        construirRegistrado(capa);
    }
}

engine::ui::EditBox* PantallaAjustesUsuario::campo(engine::Node* capa, const char* claveRotulo,
                                                   const Vec2& posicionRotulo, const std::string& placeholder,
                                                   const Vec2& posicion, float ancho, int maxLength, int tipo) {
    // Short captions sit in a box of 150 x 50, the password captions in one of 200 x 50.
    const float anchoRotulo = posicionRotulo.x == 100 ? 150 : 200;
    // Nodes are centred on their point, so the two widths give the captions one common left edge:
    // 100 - 150 / 2 = 25 and 125 - 200 / 2 = 25. A caption at another x would get the width 200.
    FormularioCuenta::rotulo(capa, claveRotulo, posicionRotulo, 28, Size(anchoRotulo, 50));
    engine::ui::EditBox* caja =
        FormularioCuenta::campo(this, capa, placeholder, posicion, Size(ancho, 50), maxLength, tipo);
    // Only boxes entered here are hidden under the message popup and shown again after it.
    campos_.agregar(caja);
    return caja;
}

void PantallaAjustesUsuario::construirRegistrado(engine::Node* capa) {
    campoNombre_ = campo(capa, "usuario", Vec2(100, 660), texto("usuario"), Vec2(300, 665), 300, 13, 0);
    campoNombre_->setText(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO));
    campoMail_ = campo(capa, "correo", Vec2(100, 600), EJEMPLO_MAIL, Vec2(300, 605), 300, 50, 2);
    campoMail_->setText(BDLocal::getStringForKey(BDLocal::BD_LOCAL_MAIL_USUARIO));
    // Unlike name and mail, the password box is not filled from the store: the user has to type
    // it, as mandarUsuarioServidor refuses an empty one.
    campoClave_ = campo(capa, "clave", Vec2(100, 540), texto("clave"), Vec2(300, 545), 300, 50, 1);
    engine::Sprite* botonUsuario = FormularioCuenta::boton(capa, "bt_verde.png", Vec2(340, 465), "aceptar", 32);

    FormularioCuenta::rotulo(capa, "cambiar_pass", Vec2(240, 400), 24, Size(430, 50));
    campoClaveAnterior_ =
        campo(capa, "clave_anterior", Vec2(125, 340), texto("clave_anterior"), Vec2(340, 345), 220, 50, 1);
    campoClaveNueva_ = campo(capa, "clave_nueva", Vec2(125, 280), texto("clave_nueva"), Vec2(340, 285), 220, 50, 1);
    campoRepetir_ = campo(capa, "repetir_pass", Vec2(125, 220), texto("repetir_pass"), Vec2(340, 225), 220, 50, 1);
    engine::Sprite* botonClave = FormularioCuenta::boton(capa, "bt_verde.png", Vec2(340, 145), "aceptar", 32);

    toques_.anadir(botonUsuario, [this] { mandarUsuarioServidor(); });
    toques_.anadir(botonClave, [this] { mandarCambioClaveServidor(); });
}

// The guest form asks for no mail and no old password. Its one button sends the new name and the
// new password together.
void PantallaAjustesUsuario::construirInvitado(engine::Node* capa) {
    FormularioCuenta::rotulo(capa, "texto_cambiar_usuario", Vec2(240, 660), 24, Size(430, 50));
    campoNombre_ = campo(capa, "usuario", Vec2(100, 600), texto("usuario"), Vec2(340, 605), 220, 13, 0);
    campoNombre_->setText(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO));
    campoClaveNueva_ = campo(capa, "clave_nueva", Vec2(125, 540), texto("clave_nueva"), Vec2(340, 545), 220, 50, 1);
    campoRepetir_ = campo(capa, "repetir_pass", Vec2(125, 480), texto("repetir_pass"), Vec2(340, 485), 220, 50, 1);
    engine::Sprite* botonInvitado = FormularioCuenta::boton(capa, "bt_verde.png", Vec2(340, 400), "aceptar", 32, 50);
    toques_.anadir(botonInvitado, [this] { mandarCambioInvitadoPorUsuarioServidor(); });
}

// ---- the three forms

void PantallaAjustesUsuario::enviar(Usuario& peticion,
                                    void (PantallaAjustesUsuario::*respuesta)(engine::network::HttpClient*,
                                                                              engine::network::HttpResponse*)) {
    // The indicator goes up before the request is posted and comes down in respuestaAceptada,
    // which each reply method calls first. The member function handed in is called on this screen
    // with the reply, so the three forms share one way of sending.
    mostrarCargando();
    HacerPeticion::peticion(peticion.serialize(),
                            engine::bindAlive(this, [this, respuesta](auto* client, auto* response) {
                                (this->*respuesta)(client, response);
                            }));
}

void PantallaAjustesUsuario::mandarUsuarioServidor() {
    const std::string nombre = FormularioCuenta::recortado(campoNombre_);
    const std::string mail = FormularioCuenta::recortado(campoMail_);
    const std::string clave = FormularioCuenta::recortado(campoClave_);
    // The first failing check gives the message, so a name "ab" with a malformed mail reports the
    // length. All three conditions are computed while the list is built, so the mail check runs on
    // an empty mail too. The length is counted in bytes after trimming: 2 fails, 3 passes.
    const char* fallo = FormularioCuenta::primeraQueFalla({
        {!nombre.empty() && !mail.empty() && !clave.empty(), "error_campos"},
        {nombre.size() > 2, "error_usuario_corto_largo"},
        {Utilidades::isValidEmailAddress(mail.c_str()), "ERROR_LOCAL_MAIL"},
    });
    if (fallo) {
        mostrarAlertaAjustesError(fallo, true);
        return;
    }
    Usuario peticion;
    empezarPeticion(peticion, Constantes::ACCION_MODIFICAR_NOMBREUSUARIO);
    // The stored name goes as the current one and the typed name as nombreNuevo, so the store must
    // keep the old name until the server has accepted.
    peticion.setNombre(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO).c_str());
    peticion.agregarTexto("nombreNuevo", nombre.c_str());
    peticion.setPass(clave.c_str());
    peticion.setMail(mail.c_str());
    // Kept for the reply method, which stores what was sent and not what the boxes read when the
    // reply arrives.
    nombreEnviado_ = nombre;
    mailEnviado_ = mail;
    enviar(peticion, &PantallaAjustesUsuario::repuestaUsuarioServidor);
}

void PantallaAjustesUsuario::mandarCambioClaveServidor() {
    const std::string anterior = FormularioCuenta::recortado(campoClaveAnterior_);
    const std::string nueva = FormularioCuenta::recortado(campoClaveNueva_);
    const std::string repetida = FormularioCuenta::recortado(campoRepetir_);
    // The old password takes the place of the third field here; it is only checked for being
    // filled, and whether it is right is left to the server.
    const char* fallo = fallaClaveNueva(anterior, nueva, repetida);
    if (fallo) {
        mostrarAlertaAjustesError(fallo, true);
        return;
    }
    Usuario peticion;
    empezarPeticion(peticion, Constantes::ACCION_MODIFICAR_CLAVE);
    // The name box as it reads now, even when it was edited without its own button.
    peticion.setNombre(FormularioCuenta::recortado(campoNombre_).c_str());
    peticion.setPass(anterior.c_str());
    // The check above has passed, so the repetition and the new password are equal and either
    // could be sent.
    peticion.agregarTexto("passNuevo", repetida.c_str());
    enviar(peticion, &PantallaAjustesUsuario::repuestaCambioClaveServidor);
}

void PantallaAjustesUsuario::mandarCambioInvitadoPorUsuarioServidor() {
    const std::string nombre = FormularioCuenta::recortado(campoNombre_);
    const std::string nueva = FormularioCuenta::recortado(campoClaveNueva_);
    const std::string repetida = FormularioCuenta::recortado(campoRepetir_);
    // The guest form has no length rule for the name.
    const char* fallo = fallaClaveNueva(nombre, nueva, repetida);
    if (fallo) {
        mostrarAlertaAjustesError(fallo, true);
        return;
    }
    Usuario peticion;
    empezarPeticion(peticion, Constantes::ACCION_MODIFICAR_NOMBREUSUARIO);
    peticion.setNombre(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO).c_str());
    peticion.agregarTexto("nombreNuevo", nombre.c_str());
    peticion.agregarTexto("passNuevo", repetida.c_str());
    // The action is the same one the registered form sends for a name change; this member,
    // together with passNuevo and the absence of a mail, sets the guest's request apart.
    peticion.agregarEntero("invitado", 1);
    nombreEnviado_ = nombre;
    enviar(peticion, &PantallaAjustesUsuario::repuestaCambioInvitadoPorUsuarioServidor);
}

// Takes the indicator down before looking at the reply, so that accepted and refused replies alike
// give the screen back. On a refusal it shows the message itself, and the caller has only to
// return.
bool PantallaAjustesUsuario::respuestaAceptada(engine::network::HttpResponse* response) {
    ocultarCargando();
    Usuario respuesta;
    if (FormularioCuenta::respuestaAceptada(response, respuesta)) return true;
    mostrarAlertaAjustesError(respuesta.getMensaje(), true);
    return false;
}

void PantallaAjustesUsuario::repuestaUsuarioServidor(engine::network::HttpClient* /*client*/,
                                                     engine::network::HttpResponse* response) {
    if (!respuestaAceptada(response)) return;
    // Reached only after an acceptance. A refused change leaves the stored name and mail as they
    // were, and the next request still names the user by the old name.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, nombreEnviado_);
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_MAIL_USUARIO, mailEnviado_);
    mostrarAlertaAjustesError("MAIL_CAMBIADO", false);
}

void PantallaAjustesUsuario::repuestaCambioClaveServidor(engine::network::HttpClient* /*client*/,
                                                         engine::network::HttpResponse* response) {
    if (!respuestaAceptada(response)) return;
    // Nothing is written to the store here, as this form changes neither the name nor the mail.
    mostrarAlertaAjustesError("CLAVE_CAMBIADA", false);
}

void PantallaAjustesUsuario::repuestaCambioInvitadoPorUsuarioServidor(engine::network::HttpClient* /*client*/,
                                                                      engine::network::HttpResponse* response) {
    if (!respuestaAceptada(response)) return;
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, nombreEnviado_);
    // Has to be false before the form is rebuilt, since construirFormulario chooses the form by
    // this flag.
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_SOY_INVITADO);
    // The rebuild waits for the message to be closed; built now, the new boxes would come up under
    // the popup after the old ones had been hidden.
    reconstruirAlCerrar_ = true;
    mostrarAlertaAjustesError("USUARIO_REGISTRADO", false);
}

// ---- own message popup

void PantallaAjustesUsuario::mostrarAlertaAjustesError(const char* clave, bool error) {
    // One message at a time: a second one is dropped while the first is up, and the first keeps
    // its text.
    if (hayPopupAjustesError) return;
    hayPopupAjustesError = true;
    campos_.ocultar();

    engine::LayerColor* fondo =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 155), visibleSize.width, visibleSize.height);
    engine::Layer* capa = engine::Layer::create();
    fondo->addChild(capa);
    engine::Sprite* ventana = EtiquetasPopup::imagen(capa, "pop_ventana.png", Vec2(240, 500));
    if (error) {
        // On the window's top edge, but never above the screen (a window taller than the
        // space above its centre would take the picture out of sight).
        engine::Sprite* aviso = EtiquetasPopup::imagen(capa, "caution_ico.png", Vec2::ZERO);
        const float borde = ventana->getPositionY() + ventana->getContentSize().height / 2;
        // The centre is the lower of the window's top edge and the highest place where the whole
        // picture fits. On a screen 800 high, a window 600 high has its edge at 500 + 300 = 800,
        // and a picture 80 high is then put at 800 - 40 = 760.
        aviso->setPosition(240, std::min(borde, visibleSize.height - aviso->getContentSize().height / 2));
    }
    // The text may be a key or a server's message; both go through the same lookup, and a null is
    // replaced by "" first.
    EtiquetasPopup::poner(capa,
                          EtiquetasPopup::texto(Utilidades::obtenerCadenaIdioma(clave ? clave : ""),
                                                FormularioCuenta::FUENTE, 30, Size(400, 300), engine::Color4B::BLACK,
                                                engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER),
                          Vec2(240, 550));
    engine::Sprite* aceptar = EtiquetasPopup::imagen(capa, "bt_verde.png", Vec2(240, 210));
    EtiquetasPopup::poner(
        capa, EtiquetasPopup::textoConSombra(Utilidades::obtenerCadenaIdioma("aceptar"), FormularioCuenta::FUENTE, 32),
        Vec2(240, 215));
    toquesMensaje_.anadir(aceptar, [this] { quitarHayPopupAjustesError(nullptr); });
    addChild(fondo, Z_ALERTA);
    fondoMensaje_ = fondo;
}

// Reached from the accept button and from the back key. The parameter is not used, and both
// callers pass null.
void PantallaAjustesUsuario::quitarHayPopupAjustesError(engine::Node* /*node*/) {
    hayPopupAjustesError = false;
    if (engine::LayerColor* fondo = fondoMensaje_.get()) fondo->removeFromParentAndCleanup(true);
    fondoMensaje_ = nullptr;
    if (reconstruirAlCerrar_) {
        // Lowered before the rebuild, so the flag serves one closing only and later messages leave
        // the form and its typed text alone.
        reconstruirAlCerrar_ = false;
        construirFormulario();
    }
    // Comes after a possible rebuild, so it acts on the boxes of the form that is now on the
    // screen.
    campos_.mostrar();
}

void PantallaAjustesUsuario::onCancel() {
    // Both forms set campoNombre_, so the test matters only while no form is built.
    if (campoNombre_) campoNombre_->setVisible(true);
}
