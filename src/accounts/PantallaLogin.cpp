/*
 * Lays out the login form and carries one touch of the play button through to the main screen. The
 * touch checks the boxes, shows the loading indicator and posts; the reply either stores the
 * account and changes scene or goes to tratarFallo, which shares the re-send count and the boxes
 * with this screen. campos_ holds both edit boxes, so that alerts can hide them and onCancel can
 * bring them back.
 */
#include "accounts/PantallaLogin.h"

#include "accounts/PantallaEntrada.h"
#include "accounts/PantallaRecuperarClave.h"
#include "core/config/Constantes.h"
#include "core/net/HacerPeticion.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "frame/CabeceraPantalla.h"
#include "frame/CreacionPantalla.h"
#include "frame/TeclaAtras.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

using engine::Size;
using engine::Vec2;

namespace {
const engine::Color4B kRojo(255, 0, 0, 255);
}

// Touches are held back while the loading indicator or an alert is up, so a second touch of the
// play button cannot start another login over a pending one. The condition reads base class
// fields, which are already constructed when toques_ is.
PantallaLogin::PantallaLogin() : toques_([this] { return hayCargando || hayPopup; }, true) {}

engine::Scene* PantallaLogin::createScene() {
    return CreacionPantalla::escena(create());
}

PantallaLogin* PantallaLogin::create() {
    return CreacionPantalla::crear<PantallaLogin>();
}

bool PantallaLogin::init() {
    if (!PantallaBase::init()) return false;
    visibleSize = engine::Director::getInstance().getVisibleSize();
    TeclaAtras::instalar(this, TeclaAtras::Modo::CERRAR_POPUP,
                         [] { engine::Director::getInstance().replaceScene(PantallaEntrada::createScene()); });
    construir();
    return true;
}

void PantallaLogin::construir() {
    using F = FormularioCuenta;
    engine::Sprite* volver = CabeceraPantalla::cabecera(this, "acceder_vendalix", 36);
    F::panel(this);
    F::rotulo(this, "utilizar_usu_brel", Vec2(240, 665), 22, Size(400, 100), engine::TextHAlignment::LEFT,
              engine::TextVAlignment::CENTER, kRojo);
    F::rotuloCampo(this, "login_sin_correo", Vec2(240, 610));
    campoNombre_ =
        F::campo(this, this, Utilidades::obtenerCadenaIdioma("usuario"), Vec2(240, 560), Size(400, 50), 13, 0);
    F::rotuloCampo(this, "clave", Vec2(240, 480));
    campoClave_ = F::campo(this, this, Utilidades::obtenerCadenaIdioma("clave"), Vec2(240, 430), Size(400, 50), 50, 1);
    engine::Sprite* jugar = F::boton(this, "bt_verde.png", Vec2(240, 350), "jugar", 36);
    F::rotuloCampo(this, "t_recuperar_pass", Vec2(240, 240));
    engine::Sprite* recuperar = F::boton(this, "bt_rojo.png", Vec2(360, 160), "recupera", 30);
    // Both boxes must exist before they are registered, since the pointers are null until then. A
    // box left out of campos_ would be neither hidden for an alert nor shown again by onCancel.
    campos_.agregar(campoNombre_);
    campos_.agregar(campoClave_);

    toques_.anadir(volver, [] { engine::Director::getInstance().replaceScene(PantallaEntrada::createScene()); });
    toques_.anadir(jugar, [this] { pulsarJugar(); });
    toques_.anadir(recuperar,
                   [] { engine::Director::getInstance().replaceScene(PantallaRecuperarClave::createScene()); });
}

void PantallaLogin::pulsarJugar() {
    // The check uses the trimmed text, the same that enviarLogin sends, so a name of three spaces
    // counts as empty and nothing is posted.
    if (FormularioCuenta::recortado(campoNombre_).empty() || FormularioCuenta::recortado(campoClave_).empty()) {
        campos_.alerta(this, "error_campos");
        return;
    }
    mostrarCargando();
    // Reset once per touch, never in enviarLogin, which also serves as the re-send callback. One
    // touch therefore makes at most 21 posts, the first and 20 re-sends.
    reintentos_.reiniciar();
    enviarLogin();
}

void PantallaLogin::enviarLogin() {
    Usuario peticion;
    peticion.setNombre(FormularioCuenta::recortado(campoNombre_).c_str());
    peticion.setPass(FormularioCuenta::recortado(campoClave_).c_str());
    peticion.setOs(FormularioCuenta::OS);
    peticion.setAccion(Constantes::ACCION_LOGIN);
    HacerPeticion::peticion(peticion.serialize(), engine::bindAlive(this, [this](auto* client, auto* response) {
                                recibirLogin(client, response);
                            }));
}

void PantallaLogin::recibirLogin(engine::network::HttpClient* /*client*/, engine::network::HttpResponse* response) {
    Usuario respuesta;
    const bool aceptada = FormularioCuenta::respuestaAceptada(response, respuesta);
    if (!aceptada) {
        // The loading indicator is still up at this point, as only the accepted path below hides
        // it directly. The callback reads the boxes again, so each re-send is a newly built
        // request.
        FormularioCuenta::tratarFallo(this, reintentos_, campos_, respuesta.getMensaje(), [this] { enviarLogin(); });
        return;
    }

    ocultarCargando();
    const int idUsuario = respuesta.getIdUsuario();
    const std::string nombre = FormularioCuenta::textoDe(respuesta, "nombre");
    const std::string mail = FormularioCuenta::textoDe(respuesta, "mail");
    engine::log("id FB = %s", BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_FB).c_str());
    engine::log("idUsuario %d nombre %s mail %s", idUsuario, nombre.c_str(), mail.c_str());
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, idUsuario);
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, nombre);
    // Unlike the two sign-ins of the entry screen, this one stores the mail too. All the values
    // are written before the main scene is created.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_MAIL_USUARIO, mail);
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, respuesta.getToken());
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_MOSTRAR_AMIGOS_BRELQUIST);
    engine::Director::getInstance().replaceScene(PantallaPrincipal::createScene(0, nullptr));
}

void PantallaLogin::onCancel() {
    // Serves both alerts of this screen, the one for empty boxes and the one for a login that
    // finally failed.
    campos_.mostrar();
}
