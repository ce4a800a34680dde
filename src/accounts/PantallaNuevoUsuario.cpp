/*
 * Creates a named account from four edit boxes and enters the game with it. The play button checks
 * the boxes in pulsarJugar, enviarNuevoUsuario posts them, and recibirNuevoUsuario either stores
 * the account and changes screen or hands the failure on with a way to post again. The resend
 * counter is shared by these steps: a press of the button resets it, an automatic resend does not.
 * The boxes are also registered as a group, so that an alert can hide them and its closing can
 * show them.
 */
#include "accounts/PantallaNuevoUsuario.h"

#include "accounts/PantallaEntrada.h"
#include "core/config/Constantes.h"
#include "core/net/HacerPeticion.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "core/util/PublicidadAdmob.h"
#include "core/util/Utilidades.h"
#include "frame/CabeceraPantalla.h"
#include "frame/CreacionPantalla.h"
#include "frame/TeclaAtras.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

using engine::Size;
using engine::Vec2;

namespace {
// Shared by the back key and the back icon, so both leave in the same way. It uses nothing of the
// screen.
void irAEntrada() {
    engine::Director::getInstance().replaceScene(PantallaEntrada::createScene());
}
}  // namespace

PantallaNuevoUsuario::PantallaNuevoUsuario() : toques_([this] { return hayCargando || hayPopup; }, true) {}

engine::Scene* PantallaNuevoUsuario::createScene() {
    return CreacionPantalla::escena(create());
}

PantallaNuevoUsuario* PantallaNuevoUsuario::create() {
    return CreacionPantalla::crear<PantallaNuevoUsuario>();
}

bool PantallaNuevoUsuario::init() {
    // If the base class fails to initialise, the screen stops here, before the banner is removed
    // or any control is added.
    if (!PantallaBase::init()) return false;
    reintentos_.reiniciar();
    PublicidadAdmob::quitarPublicidadBanner();
    visibleSize = engine::Director::getInstance().getVisibleSize();
    TeclaAtras::instalar(this, TeclaAtras::Modo::CERRAR_POPUP, irAEntrada);
    construir();
    return true;
}

// Each label stands 50 above its box and each pair 120 below the one before: 670 and 620 for the
// name, 550 and 500 for the password, down to 310 and 260 for the mail. A new field needs the same
// spacing and must join the group below.
void PantallaNuevoUsuario::construir() {
    using F = FormularioCuenta;
    auto texto = [](const char* clave) { return Utilidades::obtenerCadenaIdioma(clave); };
    engine::Sprite* volver = CabeceraPantalla::cabecera(this, "texto_crear", 36, Vec2(260, 765));
    F::panel(this);
    F::rotuloCampo(this, "usuario", Vec2(240, 670));
    campoNombre_ = F::campo(this, this, texto("usuario"), Vec2(240, 620), Size(400, 50), 13, 0);
    F::rotuloCampo(this, "clave", Vec2(240, 550));
    campoClave_ = F::campo(this, this, texto("clave"), Vec2(240, 500), Size(400, 50), 50, 1);
    F::rotuloCampo(this, "clave_repetir", Vec2(240, 430));
    campoRepetir_ = F::campo(this, this, texto("clave_repetir"), Vec2(240, 380), Size(400, 50), 50, 1);
    F::rotuloCampo(this, "correo", Vec2(240, 310));
    campoMail_ = F::campo(this, this, texto("correo_desc_mail"), Vec2(240, 260), Size(400, 50), 50, 2);
    engine::Sprite* jugar = F::boton(this, "bt_verde.png", Vec2(240, 160), "jugar", 36);
    // A box left out of this group would not be hidden or shown with the others around an alert.
    for (engine::ui::EditBox* campo : {campoNombre_, campoClave_, campoRepetir_, campoMail_}) campos_.agregar(campo);

    toques_.anadir(volver, irAEntrada);
    toques_.anadir(jugar, [this] { pulsarJugar(); });
}

void PantallaNuevoUsuario::pulsarJugar() {
    // A new press gets the full number of resends again, even if an earlier attempt used them up.
    reintentos_.reiniciar();
    const std::string nombre = FormularioCuenta::recortado(campoNombre_);
    const std::string clave = FormularioCuenta::recortado(campoClave_);
    const std::string repetida = FormularioCuenta::recortado(campoRepetir_);
    // Lengths are counted in bytes: a letter outside ASCII counts as more than one.
    const char* fallo = FormularioCuenta::primeraQueFalla({
        {!nombre.empty() && !clave.empty() && !repetida.empty(), "error_campos"},
        {nombre.size() > 2, "error_usuario_corto_largo"},
        {clave == repetida, "pass_distintas"},
    });
    // The first condition that fails names the alert; null means that all three hold. With the
    // name "ab" and the passwords "x" and "y", the boxes are filled but 2 > 2 is false, so the
    // name is reported and the different passwords are not. The mail is not among the conditions,
    // so an empty one is sent too.
    if (fallo) {
        campos_.alerta(this, fallo);
        return;
    }
    mostrarCargando();
    enviarNuevoUsuario();
}

// Resends enter here and not through pulsarJugar, so they skip the checks and leave the counter as
// it is.
void PantallaNuevoUsuario::enviarNuevoUsuario() {
    Usuario peticion;
    peticion.setNombre(FormularioCuenta::recortado(campoNombre_).c_str());
    peticion.setPass(FormularioCuenta::recortado(campoClave_).c_str());
    peticion.setMail(FormularioCuenta::texto(campoMail_).c_str());
    peticion.setOs(FormularioCuenta::OS);
    peticion.setAccion(Constantes::ACCION_ALTA_USUARIO_SIN_CORREO);
    HacerPeticion::peticion(peticion.serialize(), engine::bindAlive(this, [this](auto* client, auto* response) {
                                recibirNuevoUsuario(client, response);
                            }));
}

void PantallaNuevoUsuario::recibirNuevoUsuario(engine::network::HttpClient* /*client*/,
                                               engine::network::HttpResponse* response) {
    Usuario respuesta;
    const bool aceptada = FormularioCuenta::respuestaAceptada(response, respuesta);
    if (!aceptada) {
        // The loading indicator is not hidden on this path before the call. The closure posts
        // again from the boxes, which is why the request need not be kept.
        FormularioCuenta::tratarFallo(this, reintentos_, campos_, respuesta.getMensaje(),
                                      [this] { enviarNuevoUsuario(); });
        return;
    }
    ocultarCargando();
    // The id and the token come from the reply, the name and the mail from the boxes. All four are
    // written before the main screen is created, so that it starts with the new account in the
    // store. The password is not written here.
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, respuesta.getIdUsuario());
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, FormularioCuenta::recortado(campoNombre_));
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_MAIL_USUARIO, FormularioCuenta::recortado(campoMail_));
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, respuesta.getToken());
    engine::Director::getInstance().replaceScene(PantallaPrincipal::createScene(0, nullptr));
}

void PantallaNuevoUsuario::onCancel() {
    campos_.mostrar();
}
