/*
 * Builds the entry screen's four rows and runs two sign-ins on it, the guest request and the
 * social login; the other two rows open another scene. The guest path goes from touch to post to
 * reply, and a failed reply posts again until the re-sends run out. The social path has two legs:
 * the Java side answers first, then its data goes to the server in a single post. Both paths store
 * the reply's account before the main scene is created. esperandoFB_ marks the wait for the Java
 * side, and its handlers drop answers that come outside it.
 */
#include "accounts/PantallaEntrada.h"

#include "accounts/PantallaLogin.h"
#include "accounts/PantallaNuevoUsuario.h"
#include "core/bridge/JavaBridge.h"
#include "core/config/Constantes.h"
#include "core/net/HacerPeticion.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "frame/CabeceraPantalla.h"
#include "frame/CreacionPantalla.h"
#include "frame/EtiquetasPopup.h"
#include "frame/TeclaAtras.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Value.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

using engine::Size;
using engine::Vec2;

namespace {

const engine::Color4B kRojo(255, 0, 0, 255);

// A text of the Java side's answer map: "" when absent; numbers give their text.
std::string textoDelMapa(const engine::ValueMap& mapa, const char* clave) {
    auto it = mapa.find(clave);
    return it == mapa.end() ? std::string() : it->second.asString();
}

// The first keys both sign-ins store: the reply's user id and name (empty when absent).
void guardarCuenta(const Usuario& respuesta) {
    const int idUsuario = respuesta.getIdUsuario();
    const std::string nombre = FormularioCuenta::textoDe(respuesta, "nombre");
    engine::log("idUsuario %d nombre %s ", idUsuario, nombre.c_str());
    // This overwrites the stored id and name, so both callers come here only after
    // respuestaAceptada has returned true.
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, idUsuario);
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, nombre);
}

}  // namespace

// toques_ is built with no blocking condition, unlike the one in PantallaLogin, which is why the
// rows still react under an alert.
PantallaEntrada::PantallaEntrada() = default;

PantallaEntrada::~PantallaEntrada() {
    // Leaving while the Java side has not answered: nothing may answer this screen any more,
    // and the foreground handling must not stay switched off.
    if (esperandoFB_) terminarLoginFB();
}

engine::Scene* PantallaEntrada::createScene() {
    return CreacionPantalla::escena(create());
}

PantallaEntrada* PantallaEntrada::create() {
    return CreacionPantalla::crear<PantallaEntrada>();
}

bool PantallaEntrada::init() {
    PantallaBase::init();
    if (!engine::Layer::init()) return false;
    visibleSize = engine::Director::getInstance().getVisibleSize();
    TeclaAtras::alSoltar(this, [] { engine::Director::getInstance().end(); });
    construir();
    // The stored flag guards the write: once it is set, opening this screen again leaves the
    // stored values alone.
    if (!BDLocal::getBoolForKey(BDLocal::BD_LOCAL_VALORES_INICIALES)) BDLocal::escribirValoresIniciales(false);
    engine::log("retorna 1");
    return true;
}

void PantallaEntrada::construir() {
    CabeceraPantalla::fondo(this);
    CabeceraPantalla::banda(this, nullptr);
    EtiquetasPopup::imagen(this, "cabecera_texto.png", Vec2(240, 762));
    CabeceraPantalla::pie(this, 710, true);

    // One row of the screen. y places the background picture, and the icon goes 5 above it; the
    // label has its own height because its offset varies. The first row has its picture at 650 and
    // icon and label at 655, while the last has 350, 355 and 365.
    struct Fila {
        float y;
        const char* icono;
        const char* clave;
        float yTexto;
        ToquesPantalla::Accion accion;
    };
    const Fila filas[] = {
        {650, "ico_fb.png", "texto_login_fb", 655,
         [this] {
             engine::log("hace login FB");
             loginFB();
         }},
        {550, "bt_ajuste_usuario.png", "texto_crear", 555,
         [] { engine::Director::getInstance().replaceScene(PantallaNuevoUsuario::createScene()); }},
        {450, "ico_invitado.png", "texto_invitado", 455, [this] { pedirInvitado(); }},
        {350, "ico_login.png", "texto_acceder", 365,
         [] { engine::Director::getInstance().replaceScene(PantallaLogin::createScene()); }},
    };
    for (const Fila& fila : filas) {
        engine::Sprite* fondoFila = EtiquetasPopup::imagen(this, "sec.png", Vec2(240, fila.y));
        EtiquetasPopup::imagen(this, fila.icono, Vec2(55, fila.y + 5));
        FormularioCuenta::rotulo(this, fila.clave, Vec2(270, fila.yTexto), 28, Size(320, 50));
        // The action is tied to the background picture, so the icon and label drawn over it need
        // no touch handling of their own.
        toques_.anadir(fondoFila, fila.accion);
    }
    FormularioCuenta::rotulo(this, "utilizar_usu_brel", Vec2(270, 330), 20, Size(320, 100),
                             engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER, kRojo);
    EtiquetasPopup::imagen(this, "pie.png", Vec2(240, 295));
}

// ---- guest account

void PantallaEntrada::pedirInvitado() {
    mostrarCargando();
    // The count restarts here and not in enviarInvitado, which the re-sends also use; resetting it
    // there would let a failing request repeat without end. With 20 re-sends, one touch makes at
    // most 21 posts.
    reintentosInvitado_.reiniciar();
    enviarInvitado();
}

void PantallaEntrada::enviarInvitado() {
    Usuario peticion;
    peticion.setAccion(Constantes::ACCION_ALTA_INVITADO);
    peticion.setOs(FormularioCuenta::OS);
    HacerPeticion::peticion(peticion.serialize(), engine::bindAlive(this, [this](auto* client, auto* response) {
                                recibirLoginInvitado(client, response);
                            }));
}

void PantallaEntrada::recibirLoginInvitado(engine::network::HttpClient* /*client*/,
                                           engine::network::HttpResponse* response) {
    ocultarCargando();
    Usuario respuesta;
    const bool aceptada = FormularioCuenta::respuestaAceptada(response, respuesta);
    // A refusal by the server is retried just like a failed connection, and silently: the player
    // sees the message of the last reply only when no attempt is left.
    if (!aceptada) {
        if (reintentosInvitado_.otroIntento()) {
            mostrarCargando();
            enviarInvitado();
        } else {
            mostrarAlerta(respuesta.getMensaje(), "", "", "");
        }
        return;
    }
    guardarCuenta(respuesta);
    // Only this path sets the guest flag, from which the account screen later chooses between its
    // guest and registered layouts.
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SOY_INVITADO);
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, respuesta.getToken());
    engine::Director::getInstance().replaceScene(PantallaPrincipal::createScene(0, nullptr));
}

// ---- social login

void PantallaEntrada::loginFB() {
    mostrarCargando();
    // The flags and both handlers are in place before the send, so that an answer finds them
    // ready. With esperandoFB_ still false, either handler would return at once and leave the
    // loading indicator up.
    Constantes::LOGANDO_FB = true;
    esperandoFB_ = true;
    JavaBridge::addSelector(
        GRUPO_SELECTORES, "loginFBCompleto",
        [this](engine::Node* node, const engine::Value& value) { loginFBCompleto(node, value); }, this);
    JavaBridge::addSelector(
        GRUPO_SELECTORES, "loginFBError",
        [this](engine::Node* node, const engine::Value& value) { loginFBError(node, value); }, this);
    JavaBridge::send("loginFB", engine::Value::Null);
}

// Shared by both answers and the destructor. Removing the group drops the two handlers together,
// and clearing esperandoFB_ covers an answer already on its way.
void PantallaEntrada::terminarLoginFB() {
    JavaBridge::removeSelectorsInGroup(GRUPO_SELECTORES);
    Constantes::LOGANDO_FB = false;
    esperandoFB_ = false;
}

void PantallaEntrada::loginFBCompleto(engine::Node* /*node*/, const engine::Value& value) {
    engine::log("PantallaEntrada::loginFBCompleto");
    // A second answer can be on its way before the first one removed the group (the handlers
    // run a frame after their answer arrives): only the first is taken.
    if (!esperandoFB_) return;
    // The wait ends before the answer is examined, so one without a map releases the handlers and
    // the process flag too.
    terminarLoginFB();
    if (value.getType() != engine::Value::Type::MAP) {
        // The Java side answered without the player's data: as a failed login.
        ocultarCargando();
        mostrarAlerta("error_fb", "", "", "");
        return;
    }
    const engine::ValueMap& datos = value.asValueMap();
    const std::string idFB = textoDelMapa(datos, "idFB");
    engine::log("idFB %s", idFB.c_str());
    const std::string nombre = textoDelMapa(datos, "nombre");
    const std::string email = textoDelMapa(datos, "email");
    auto ostrelmia = datos.find("idFBOstrelmia");
    // Absent and null are treated alike, and the field is then left out of the request altogether.
    // The three texts above differ: they are sent even when empty.
    const bool conOstrelmia = ostrelmia != datos.end() && !ostrelmia->second.isNull();

    Usuario peticion;
    peticion.setIdFb(idFB.c_str());
    peticion.setNombre(nombre.c_str());
    peticion.setMail(email.c_str());
    if (conOstrelmia) {
        const std::string idOstrelmia = ostrelmia->second.asString();
        engine::log("idFBOstrelmia %s", idOstrelmia.c_str());
        peticion.agregarTexto("idFBOstrelmia", idOstrelmia.c_str());
    }
    peticion.setOs(FormularioCuenta::OS);
    peticion.setAccion(Constantes::ACCION_LOGINFB);
    // The loading indicator stays up until the server answers.
    HacerPeticion::peticion(peticion.serialize(), engine::bindAlive(this, [this](auto* client, auto* response) {
                                recivirLoginFBCompleto(client, response);
                            }));
}

void PantallaEntrada::loginFBError(engine::Node* /*node*/, const engine::Value& /*value*/) {
    if (!esperandoFB_) return;
    ocultarCargando();
    mostrarAlerta("error_fb", "", "", "");
    terminarLoginFB();
}

void PantallaEntrada::recivirLoginFBCompleto(engine::network::HttpClient* /*client*/,
                                             engine::network::HttpResponse* response) {
    engine::log("PantallaEntrada::recivirLoginFBCompleto");
    ocultarCargando();
    Usuario respuesta;
    std::string fallo;
    // One failure ends the attempt, with no re-send. The text left in fallo goes through
    // obtenerCadenaIdioma before it is shown, whereas the guest path shows the reply's own
    // message.
    if (!FormularioCuenta::respuestaAceptada(response, respuesta, &fallo)) {
        engine::log("ERROR no controlado");
        mostrarAlerta(Utilidades::obtenerCadenaIdioma(fallo).c_str(), "", "", "");
        return;
    }
    guardarCuenta(respuesta);
    // The id stored is the one in the server's reply, not the one the Java side gave.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, FormularioCuenta::textoDe(respuesta, "idFB"));
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, respuesta.getToken());
    // The login with name and password sets this flag as well; the guest path does not touch it.
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_MOSTRAR_AMIGOS_BRELQUIST);
    engine::log("va a la principal");
    engine::Director::getInstance().replaceScene(PantallaPrincipal::createScene(0, nullptr));
}
