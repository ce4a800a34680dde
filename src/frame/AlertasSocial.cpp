// The flows of a screen that reach the social network through the Java side: the login (the
// Java side logs the player in, the game server keeps the social id), the share of a
// screenshot, and the invitation of friends picked in a popup.
#include <utility>

#include "core/bridge/JavaBridge.h"
#include "core/config/Constantes.h"
#include "core/json/LectorJson.h"
#include "core/net/ExcepcionTexto.h"
#include "core/net/HacerPeticion.h"
#include "core/records/Amigo.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "core/util/ImagenFB.h"
#include "core/util/PublicidadAdmob.h"
#include "core/util/Utilidades.h"
#include "frame/Alertas.h"
#include "frame/CapasPopup.h"
#include "frame/EtiquetasPopup.h"
#include "frame/ListaPantalla.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Value.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/EventListenerTouchOneByOne.h"
#include "platform/engine/render/ScreenCapture.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/LayerColor.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/ListView.h"

using engine::Color4B;
using engine::Size;
using engine::Value;
using engine::Vec2;

namespace {

// Handles login, sharing and invitations as exchanges with the Java side: handlers are registered
// under a group name, a message is sent, and the answer removes the group again. A login passes
// through the game server and then ends in the friends screen if fbAmigos is set, or in a screen
// capture that is shared. A share answered with null goes back to the login, and reloginCompartir
// stops that circle after one turn. Inviting takes two exchanges, one for the list of friends and
// one for the picked ids, with a popup between them.
constexpr const char* kGrupoLogin = "AlertasFBSelectors";
constexpr const char* kGrupoCompartir = "PantallaCompartir";
constexpr const char* kGrupoInvitables = "invitablesFBSelectors";
constexpr const char* kGrupoInvitacion = "AlertarSelectors";
// The check box of an invitation row.
constexpr int kTagCasilla = 10;

// Holds the function that creates the friends screen. As a static inside a function it is built on
// first use, so it can be installed while other static objects are still being set up. It is empty
// until then.
Alertas::PantallaAmigosFB& pantallaAmigosFB() {
    static Alertas::PantallaAmigosFB crear;
    return crear;
}

}  // namespace

// Replaces whatever was installed before. An empty function counts as none, and the login then
// stays on the current screen.
void Alertas::instalarPantallaAmigosFB(PantallaAmigosFB crear) {
    pantallaAmigosFB() = std::move(crear);
}

// ---- login

void Alertas::loginFB() {
    // A login a screen asks for starts a share of its own, if it ends in one.
    reloginCompartir = false;
    empezarLoginFB();
}

// Common start of the login for a screen and for a share that needs one. The share comes here
// directly because loginFB would reset reloginCompartir, which it has just set.
void Alertas::empezarLoginFB() {
    mostrarCargando();
    Constantes::LOGANDO_FB = true;
    esperandoLoginFB = true;
    // Both handlers are registered before the message is sent, so that the answer finds them. They
    // share a group, so whichever runs first takes the other away as well.
    JavaBridge::addSelector(
        kGrupoLogin, "loginFBCompleto",
        [this](engine::Node* nodo, const Value& valor) { loginFBCompleto(nodo, valor); }, this);
    JavaBridge::addSelector(
        kGrupoLogin, "loginFBError", [this](engine::Node* nodo, const Value& valor) { loginFBError(nodo, valor); },
        this);
    JavaBridge::send("loginFB");
}

// Receives the player's data from the Java side and passes it to the game server. The indicator
// raised at the start stays up, and recivirLoginFBCompleto takes it away when the server answers.
void Alertas::loginFBCompleto(engine::Node* nodo, const Value& valor) {
    JavaBridge::removeSelectorsInGroup(kGrupoLogin);
    Constantes::LOGANDO_FB = false;
    esperandoLoginFB = false;
    // An answer without the player's data is a login that did not happen: the indicator would
    // otherwise stay up for good.
    if (valor.getType() != Value::Type::MAP) {
        // The error path repeats the clean-up done above because it is also registered as a
        // handler in its own right; doing it twice changes nothing.
        engine::log("loginFBCompleto sin datos del jugador");
        loginFBError(nodo, valor);
        return;
    }
    Usuario peticion;
    peticion.setIdFb(JavaBridge::textoDe(valor, "idFB").c_str());
    peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    peticion.setNombre(JavaBridge::textoDe(valor, "nombre").c_str());
    peticion.setMail(JavaBridge::textoDe(valor, "email").c_str());
    peticion.setAccion(Constantes::ACCION_GUARDAR_ID_FB);
    HacerPeticion::peticion(
        peticion.serialize(),
        engine::bindAlive(this, [this](engine::network::HttpClient* client, engine::network::HttpResponse* response) {
            recivirLoginFBCompleto(client, response);
        }));
}

// Ends a failed login: the indicator goes, the share waiting for it is forgotten and the player
// sees the error. Both arguments are ignored, so loginFBCompleto can pass on what it received.
void Alertas::loginFBError(engine::Node* /*nodo*/, const Value& /*valor*/) {
    ocultarCargando();
    reloginCompartir = false;
    mostrarAlerta("error_fb", "", "", "");
    JavaBridge::removeSelectorsInGroup(kGrupoLogin);
    Constantes::LOGANDO_FB = false;
    esperandoLoginFB = false;
}

// Finishes the login with the server's answer. The indicator is taken away first, which covers the
// failure and both successful endings.
void Alertas::recivirLoginFBCompleto(engine::network::HttpClient* /*client*/, engine::network::HttpResponse* response) {
    ocultarCargando();
    Usuario respuesta;
    try {
        Utilidades::recibirDatos(response, &respuesta, true);
    } catch (const ExcepcionTexto& error) {
        // The login did not complete, so there will be no second try of the share, and the next
        // one must start with a clear flag.
        reloginCompartir = false;
        // The text itself, as the entry screen shows it: no connection picture for a lost
        // connection here.
        std::string texto = Utilidades::obtenerCadenaIdioma(error.texto());
        mostrarAlerta(texto.c_str(), "", "", "");
        return;
    }
    // The id stored is the one in the server's reply, not the one that was sent.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, LectorJson::texto(respuesta.getDocumento(), "idFB"));
    // This request serves for one login: the flag is cleared before the screen changes, so a later
    // login does not end there again.
    if (fbAmigos) {
        fbAmigos = false;
        reloginCompartir = false;
        // Calling an empty function would throw, so without an installed screen the player stays
        // where they are, already logged in.
        if (!pantallaAmigosFB()) {
            engine::log("loginFB: no hay pantalla de amigos FB instalada");
            return;
        }
        engine::Director::getInstance().replaceScene(pantallaAmigosFB()());
        return;
    }
    // With false the capture leaves reloginCompartir untouched. A share that led to this login
    // therefore still knows that it has had its one login.
    capturarPantalla(false);
}

// ---- screenshot share

void Alertas::capturarPantalla(bool conCabecera, const Vec2& posicionCabecera, float escalaCabecera) {
    // The strip is added before the capture so that it is part of the picture. The capture after a
    // login comes without it and must not reset the flag.
    if (conCabecera) {
        // A share button starts a share of its own.
        reloginCompartir = false;
        // A strip left by an earlier press goes first, otherwise a second one would be laid over
        // it and the reference to the first would be lost.
        quitarCabeceraCompartir();
        engine::Sprite* cabecera = EtiquetasPopup::imagen(this, "cabecera_texto.png", posicionCabecera, Z_ALERTA);
        cabecera->setScale(escalaCabecera);
        cabeceraCompartir = cabecera;
    }
    // The capture reports back later through capturaCompartir, so the strip has to stay on the
    // screen when this method returns.
    engine::captureScreen(
        engine::bindAlive(this, [this](bool ok, const std::string& ruta) { capturaCompartir(ok, ruta); }),
        FICHERO_CAPTURA);
}

// Passes a finished capture on to the Java side. The path is not used, and the message carries
// just the text to share. On success the strip stays until compartidoCorrecto removes it.
void Alertas::capturaCompartir(bool ok, const std::string& /*path*/) {
    if (!ok) {
        // Nothing is shared, so the strip would stay over the screen for good.
        quitarCabeceraCompartir();
        reloginCompartir = false;
        PublicidadAdmob::ponerVisibleBanner();
        engine::log("Capture screen failed.");
        return;
    }
    mostrarCargando();
    // Registered before the message goes out, and removed by the answer itself.
    JavaBridge::addSelector(
        kGrupoCompartir, "compartidoCorrecto",
        [this](engine::Node* nodo, const Value& valor) { compartidoCorrecto(nodo, valor); }, this);
    JavaBridge::send(
        "compartirFBcaptura",
        Value(engine::ValueMap{{"texto", Value(Utilidades::obtenerCadenaIdioma("TXT_COMPARTIR_RESULTADO"))}}));
    Utilidades::trackGoogleAnalytics("COMPARTIR FB");
}

// Handles three outcomes. A value that is not null ends the share; a first null leads to a login
// and a second capture; a null after that login shows the error.
void Alertas::compartidoCorrecto(engine::Node* /*nodo*/, const Value& valor) {
    JavaBridge::removeSelectorsInGroup(kGrupoCompartir);
    ocultarCargando();
    quitarCabeceraCompartir();
    if (valor.isNull()) {
        // No login on the Java side: the player logs in and the share is made again, once.
        if (reloginCompartir) {
            // Reached on the second null in a row: the first one set the flag, and the login and
            // the new capture left it set. Without this branch login and share could follow each
            // other forever.
            reloginCompartir = false;
            engine::log("compartir: sin login tras iniciar sesion");
            mostrarAlerta("error_fb", "", "", "");
            return;
        }
        // Otherwise a friends request still pending would send the player to the friends screen
        // after the login, and the share would not be repeated.
        fbAmigos = false;
        // Set before the login starts, as both the login's failure and the next share answer look
        // at it.
        reloginCompartir = true;
        empezarLoginFB();
        return;
    }
    reloginCompartir = false;
    const engine::ValueMap& mapa = valor.asValueMap();
    auto resul = mapa.find("resul");
    // A missing result or a 0 ends quietly, without the notice of success.
    if (resul != mapa.end() && resul->second.asInt() != 0) mostrarAlertaCompartirCorrecto(this);
}

// May be called when there is no strip. The reference is cleared before the removal, and the
// parent is checked because the sprite may already have been taken off its node.
void Alertas::quitarCabeceraCompartir() {
    engine::Node* cabecera = cabeceraCompartir.get();
    cabeceraCompartir = nullptr;
    if (cabecera && cabecera->getParent()) cabecera->removeFromParentAndCleanup(true);
}

// ---- invitations

void Alertas::mostrarAlertaInvitarAmigos() {
    // No popup is opened yet: the list is requested first, with the loading indicator up, and
    // recibirListaAmigosInvitables opens it.
    if (hayPopup) return;
    mostrarCargando();
    JavaBridge::addSelector(
        kGrupoInvitables, "invitablesFB",
        [this](engine::Node* nodo, const Value& valor) { recibirListaAmigosInvitables(nodo, valor); }, this);
    JavaBridge::send("invitablesFB");
}

// Turns the answer into the invitation popup. The indicator is taken away before the checks, so an
// unusable answer does not leave it up.
void Alertas::recibirListaAmigosInvitables(engine::Node* /*nodo*/, const Value& valor) {
    JavaBridge::removeSelectorsInGroup(kGrupoInvitables);
    ocultarCargando();
    // Without a map there is no list to read, and the player simply stays on the screen.
    if (valor.getType() != Value::Type::MAP) return;
    // Popups never stack: one that came up while the list was on its way keeps the screen.
    if (hayPopup) {
        engine::log("lista de amigos invitables descartada: hay otro popup");
        return;
    }
    // A map without a friends entry still goes on to the popup, with an empty Value in place of
    // the list.
    auto amigos = valor.asValueMap().find("amigos");
    mostrarPopupInvitar(amigos == valor.asValueMap().end() ? Value() : amigos->second);
}

// Builds one row per friend with a picture, a name and a check box. The rows themselves carry the
// data for the next step: onTouchInvitar reads the ids back from the check boxes.
void Alertas::mostrarPopupInvitar(const Value& amigos) {
    listenerTocarBt();
    engine::Layer* capa = prepararPopup(CapasPopup::ALPHA_CHAT, false);

    EtiquetasPopup::imagen(capa, "cabecera.jpg", Vec2(240, 762));
    EtiquetasPopup::poner(
        capa, EtiquetasPopup::textoConSombra(EtiquetasPopup::traducir("amigos_fb"), EtiquetasPopup::FUENTE, 40),
        Vec2(260, 765));
    engine::Sprite* volver = EtiquetasPopup::imagen(capa, "ico_volver.png", Vec2(40, 762));
    auto& eventos = engine::EventDispatcher::getInstance();
    eventos.addEventListenerWithSceneGraphPriority(listenerAlerta->clone(), volver);
    btPrincipal = volver;
    // The footer picture turned upside down serves as the upper edge. The list reaches from 160 to
    // 700, so this strip at 705 and the one at 150 mark its two ends.
    EtiquetasPopup::imagen(capa, "pie.png", Vec2(240, 705))->setRotation(180);
    engine::Sprite* invitar = EtiquetasPopup::imagen(capa, "bt_verde.png", Vec2(240, 100));
    eventos.addEventListenerWithSceneGraphPriority(
        listenerPropio([this](engine::Touch* touch, engine::Event* event) { return onTouchInvitar(touch, event); }),
        invitar);
    EtiquetasPopup::poner(
        capa,
        EtiquetasPopup::texto(EtiquetasPopup::traducir("invitar"), EtiquetasPopup::FUENTE, 32, Size(), Color4B::WHITE),
        Vec2(240, 110));
    engine::ui::ListView* lista = ListaPantalla::crear(capa, Size(480, 540), Vec2(0, 160));
    // onTouchInvitar reaches the rows through this reference and does nothing when the list has
    // gone.
    listaInvitar = lista;
    EtiquetasPopup::imagen(capa, "pie.png", Vec2(240, 150));

    // Records of an earlier opening go first; otherwise they would mix with the new ones and the
    // test for an empty list after the loop would not notice that nobody came.
    vaciarAmigosInvitables();

    int indice = 0;
    for (const Value& elemento : amigos.asValueVector()) {
        // Entries of another type are passed over without a row, and the number in the log counts
        // the accepted ones.
        if (elemento.getType() != Value::Type::MAP) continue;
        std::string id = JavaBridge::textoDe(elemento, "id");
        std::string nombre = JavaBridge::textoDe(elemento, "name");
        std::string foto = JavaBridge::textoDe(elemento, "picture");
        engine::log("amigos value #%d: %s nombre %s, picture %s", indice++, id.c_str(), nombre.c_str(), foto.c_str());
        // Created with new and handed to amigosInvitables, which keeps the pointer after the loop;
        // vaciarAmigosInvitables is what empties that list.
        auto* amigo = new Amigo(0, nombre, id);
        amigo->invitable = true;
        amigosInvitables.push_back(amigo);

        engine::ui::Button* fila = ListaPantalla::fila();
        ListaPantalla::nombre(fila, nombre);
        auto* casilla = engine::ui::CheckBox::create("bt_check_off.png", "bt_check_off.png", "bt_check_on.png",
                                                     "bt_check_off.png", "bt_check_on.png");
        casilla->setPosition(Vec2(430, 40));
        // The name holds the friend's id, which is what gets sent later, so it must not be changed
        // to a readable text.
        casilla->setName(id);
        // Rows start out checked: the player removes friends from the invitation instead of adding
        // them.
        casilla->setSelected(true);
        casilla->setTag(kTagCasilla);
        fila->addChild(casilla);
        // This picture stays in place when the friend has no address to load one from.
        ImagenFB* imagen = ImagenFB::crear("user.jpg");
        imagen->setScale(1.2f);
        imagen->setPosition(Vec2(50, 40));
        fila->addChild(imagen);
        // The pictures of this list are fetched again every time.
        if (!foto.empty()) imagen->cargar(foto, false, "");
        // Added after the picture so that the frame is drawn over it.
        EtiquetasPopup::imagen(fila, "fondo_avatar_fb_listado.png", Vec2(50, 40))->setScale(0.8f);
        lista->pushBackCustomItem(fila);
    }
    // Also covers a list whose entries were all passed over, since it looks at the records made
    // and not at what was received.
    if (amigosInvitables.empty()) lista->pushBackCustomItem(ListaPantalla::filaVacia("error_buscar_amigos"));
    mostrarPopup(false);
    // Remembers which popup is the invitation, so that peticionMandada can tell it from one opened
    // later.
    fondoInvitar = fondoAlerta.get();
}

// Gathers the checked ids and asks the Java side to send the invitations. The popup stays open
// until peticionMandada hears back.
bool Alertas::onTouchInvitar(engine::Touch* touch, engine::Event* event) {
    engine::Node* boton = event ? event->getCurrentTarget() : nullptr;
    if (!dentro(touch, boton)) return false;
    engine::ui::ListView* lista = listaInvitar.get();
    // The touch did hit the button, so it is claimed even when there is nothing to gather.
    if (!lista || lista->getItems().empty()) return true;
    Utilidades::trackGoogleAnalytics("INVITAR AMIGOS");
    engine::ValueVector ids;
    for (engine::ui::Widget* fila : lista->getItems()) {
        auto* casilla = dynamic_cast<engine::ui::CheckBox*>(fila->getChildByTag(kTagCasilla));
        // Rows without a check box under this tag fail the cast and are skipped, as are the
        // unchecked ones.
        if (!casilla || !casilla->isSelected()) continue;
        engine::log("seleccionado %s", casilla->getName().c_str());
        ids.push_back(Value(casilla->getName()));
    }
    // In place before the message is sent, as in the other exchanges.
    JavaBridge::addSelector(
        kGrupoInvitacion, "peticionMandada",
        [this](engine::Node* nodo, const Value& valor) { peticionMandada(nodo, valor); }, this);
    JavaBridge::send("sendRequestDialog",
                     Value(engine::ValueMap{{"mensaje", Value(Utilidades::obtenerCadenaIdioma("COMPARTIR_JUEGO"))},
                                            {"data", Value("5")},
                                            {"ids", Value(std::move(ids))}}));
    return true;
}

// Closes the invitation popup once the Java side has answered. The value is not read, so the popup
// closes in the same way whatever the answer says.
void Alertas::peticionMandada(engine::Node* /*nodo*/, const Value& /*valor*/) {
    JavaBridge::removeSelectorsInGroup(kGrupoInvitacion);
    // Only the invitation popup closes here: a later popup belongs to something else.
    engine::LayerColor* invitacion = fondoInvitar.get();
    // Three conditions must hold: the invitation's background still exists, it is the current
    // popup, and a popup is on screen. If the player has closed it and opened another, the
    // backgrounds differ and the new one stays.
    if (!invitacion || invitacion != fondoAlerta.get() || !hayAlertaEnPantalla()) {
        engine::log("peticionMandada sin el popup de invitar en pantalla");
        return;
    }
    cerrarAlerta(RESULTADO_CANCELAR);
}
