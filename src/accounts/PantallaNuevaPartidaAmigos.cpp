/*
 * Asks the server for one of two lists, chosen by soyAmigo_, and turns the reply into rows with
 * icons. A touch on a row is heard twice: first by onTouchIcono through the icons' listeners,
 * which acts on the icon and sets marcaIcono_, and then by the list, whose selection ends in
 * selectedAmigoNuevaPartida and is dropped if that mark is set. A delete does not edit the rows
 * but replaces the whole screen with a new one of the same kind. The flag dondeVolver_ is passed
 * along on each such step, so the way back survives it.
 */
#include "accounts/PantallaNuevaPartidaAmigos.h"

#include <algorithm>
#include <utility>

#include "accounts/PantallaMenuAmigosEnemigos.h"
#include "accounts/PantallaNuevaPartida.h"
#include "accounts/PantallaNuevaPartidaBuscarUsu.h"
#include "core/config/Constantes.h"
#include "core/net/HacerPeticion.h"
#include "core/records/Amigo.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "frame/AvatarJugador.h"
#include "frame/CabeceraPantalla.h"
#include "frame/CreacionPantalla.h"
#include "frame/EtiquetasPopup.h"
#include "frame/TeclaAtras.h"
#include "lobby/PantallaAjustesEstadisticas.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/input/Event.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/EventListenerTouchOneByOne.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ListView.h"

using engine::Size;
using engine::Vec2;

namespace {

const char* verdad(bool valor) {
    return valor ? "true" : "false";
}

// Gives back the reference that ponerIcono took on each icon. The loop variable is a reference to
// the pointer, so assignRetained empties the slot itself before the vector is cleared.
void soltar(std::vector<engine::Sprite*>& iconos) {
    for (engine::Sprite*& icono : iconos) engine::assignRetained<engine::Sprite>(icono, nullptr);
    iconos.clear();
}

// Whether the icon is the one the list shows at that point: an icon of a row scrolled out of
// the list's box lies under the screen's other nodes and takes no touch.
bool tocaIcono(engine::Sprite* icono, engine::Touch* toque) {
    // The plain box test comes first, and the clipping test runs only for a hit. An icon whose
    // parent is not a widget has no clipping to check and counts as visible.
    if (!Alertas::dentro(toque, icono)) return false;
    auto* fila = dynamic_cast<engine::ui::Widget*>(icono->getParent());
    return !fila || fila->isInsideClippingAncestors(toque->getLocation());
}

}  // namespace

// Popup buttons leave their touch to the screen: closing the chat, whose back arrow lies over
// this screen's, must not leave the list too, nor may the alert's button start a game or delete
// the friend behind it.
PantallaNuevaPartidaAmigos::PantallaNuevaPartidaAmigos()
    : lista_(this), rival_(this), toques_([this] { return hayPopup; }) {}

// The icons and the listener are held by raw pointers with references of their own, so they have
// to be released here by hand.
PantallaNuevaPartidaAmigos::~PantallaNuevaPartidaAmigos() {
    soltar(iconosBorrar_);
    soltar(iconosChat_);
    soltar(iconosEstadisticas_);
    engine::assignRetained<engine::EventListenerTouchOneByOne>(listenerIconos_, nullptr);
}

engine::Scene* PantallaNuevaPartidaAmigos::createScene(bool soyAmigo, int dondeVolver) {
    return CreacionPantalla::escena(create(soyAmigo, dondeVolver));
}

PantallaNuevaPartidaAmigos* PantallaNuevaPartidaAmigos::create(bool soyAmigo, int dondeVolver) {
    return CreacionPantalla::crear<PantallaNuevaPartidaAmigos>(soyAmigo, dondeVolver);
}

bool PantallaNuevaPartidaAmigos::init(bool soyAmigo, int dondeVolver) {
    engine::log("soyAmigo %s dondeVolver %d", verdad(soyAmigo), dondeVolver);
    soyAmigo_ = soyAmigo;
    // Any nonzero value means the friends and enemies menu. Only this yes or no is kept, and it is
    // passed on as 1 or 0 when another screen needs it.
    dondeVolver_ = dondeVolver != 0;
    visibleSize = engine::Director::getInstance().getVisibleSize();
    TeclaAtras::instalar(this, TeclaAtras::Modo::CERRAR_POPUP, [this] { volver(); });
    construir();
    // The count is reset here and not in pedirLista, because pedirLista also serves the re-sends:
    // a reset there would let a failing request repeat without end.
    reintentos_.reiniciar();
    mostrarCargando();
    pedirLista();
    return true;
}

void PantallaNuevaPartidaAmigos::construir() {
    engine::Sprite* atras = CabeceraPantalla::poner(this, soyAmigo_ ? "amigos" : "enemigos", 40);
    engine::Sprite* anadir = EtiquetasPopup::imagen(this, "sec.png", Vec2(240, 650));
    EtiquetasPopup::imagen(anadir, "ico_anadir.png", Vec2(55, 50));
    FormularioCuenta::rotulo(anadir, soyAmigo_ ? "aniadir_amigo" : "aniadir_enemigo", Vec2(300, 20), 28,
                             Size(300, 100));

    toques_.anadir(atras, [this] { volver(); });
    toques_.anadir(anadir, [this] {
        // The search screen gets the kind of list and the way back, so both choices are carried
        // along with the player.
        engine::Director::getInstance().replaceScene(
            PantallaNuevaPartidaBuscarUsu::createScene(soyAmigo_, false, dondeVolver_ ? 1 : 0));
    });
}

void PantallaNuevaPartidaAmigos::volver() const {
    engine::Director::getInstance().replaceScene(dondeVolver_ ? PantallaMenuAmigosEnemigos::createScene()
                                                              : PantallaNuevaPartida::createScene());
}

void PantallaNuevaPartidaAmigos::pedirLista() {
    Usuario peticion;
    peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    peticion.setAccion(soyAmigo_ ? Constantes::ACCION_LISTAR_AMIGOS : Constantes::ACCION_LISTAR_ENEMIGOS);
    // The reply may come after the player has left for another screen, so the callback is bound to
    // this screen through bindAlive rather than holding a bare pointer to it.
    HacerPeticion::peticion(peticion.serialize(), engine::bindAlive(this, [this](auto* client, auto* response) {
                                recibirListaAmigosNuevaPartida(client, response);
                            }));
}

void PantallaNuevaPartidaAmigos::recibirListaAmigosNuevaPartida(engine::network::HttpClient* /*client*/,
                                                                engine::network::HttpResponse* response) {
    // The loading sign is taken down for every reply and put up again before a re-send. With 21
    // re-sends allowed, a request that keeps failing goes out 22 times before the alert shows the
    // message of the last reply.
    ocultarCargando();
    Usuario respuesta;
    if (FormularioCuenta::respuestaAceptada(response, respuesta)) {
        mostrarLista(respuesta);
        return;
    }
    if (reintentos_.otroIntento()) {
        mostrarCargando();
        pedirLista();
        return;
    }
    mostrarAlerta(respuesta.getMensaje(), "", "", "");
}

void PantallaNuevaPartidaAmigos::mostrarLista(const Usuario& respuesta) {
    const int cuantos = soyAmigo_ ? respuesta.countListaAmigosEncontrados() : respuesta.countListaEnemigosEncontrados();
    // The row that tells nobody picks nothing.
    ListaJugadores::AlElegir alElegir;
    // With no players the callback stays empty, so a tap on the notice row does not reach
    // selectedAmigoNuevaPartida.
    if (cuantos >= 1) alElegir = [this](long indice) { selectedAmigoNuevaPartida(indice); };
    lista_.nueva(Size(480, 510), true, std::move(alElegir));
    lista_.vaciarJugadores();
    // The mark and the icon vectors belong to the rows of the former list, so they are cleared
    // before new rows fill them.
    marcaIcono_ = false;
    soltar(iconosBorrar_);
    soltar(iconosChat_);
    soltar(iconosEstadisticas_);
    // This listener is a pattern that is not registered itself: a listener can be registered only
    // once, so ponerIcono adds a clone of it for each icon.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchIcono(touch, event); };
    engine::assignRetained(listenerIconos_, listener);

    if (cuantos < 1) {
        lista_.filaAviso("error_buscar_amigos");
        return;
    }
    for (int i = 0; i < cuantos; ++i) {
        Amigo* amigo = soyAmigo_ ? respuesta.getListaAmigosEncontrados(i) : respuesta.getListaEnemigosEncontrados(i);
        // A null record is skipped before both the player and the row are added, so the two stay
        // in step: of a first, a null and a third record, the first and third become rows 0 and 1.
        if (!amigo) continue;
        lista_.agregarJugador(amigo);
        engine::ui::Button* fila = lista_.fila(amigo->nombre);
        engine::log("ami->idFB %s", amigo->idFB.c_str());
        AvatarJugador::poner(fila, amigo->idFB, amigo->nombre, Vec2(50, 38), "fondo_avatar_fb_listado",
                             EscalasAvatar{0.55f, 0.7f, 0.6f});
        // An enemy's row stops at this icon; a friend's row goes on with two more to its left, 60
        // apart, at 380 and 320.
        ponerIcono(fila, "bt_cancel.png", 440, amigo->idUsuario, iconosBorrar_);
        if (soyAmigo_) {
            ponerIcono(fila, "bt_chat_off.png", 380, amigo->idUsuario, iconosChat_);
            ponerIcono(fila, "bt_estadis.png", 320, amigo->idUsuario, iconosEstadisticas_);
        }
    }
    lista_.cerrar(-6);
}

engine::Sprite* PantallaNuevaPartidaAmigos::ponerIcono(engine::Node* fila, const char* imagen, float x, int idUsuario,
                                                       std::vector<engine::Sprite*>& iconos) {
    engine::Sprite* icono = EtiquetasPopup::imagen(fila, imagen, Vec2(x, 35));
    // The tag carries the user's id and the vector tells the action, so a single handler can serve
    // all three kinds of icon.
    icono->setTag(idUsuario);
    engine::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(listenerIconos_->clone(), icono);
    // The vector holds raw pointers, so each icon needs a reference of its own to stay valid until
    // soltar, even if its row is removed earlier.
    icono->retain();
    iconos.push_back(icono);
    return icono;
}

// Runs once for each icon that hears the touch. Icons that hear the same touch after the one that
// was hit must leave the mark alone, or they would erase it before the list's selection ends; that
// is why it is cleared only on a change of touch id.
bool PantallaNuevaPartidaAmigos::onTouchIcono(engine::Touch* touch, engine::Event* event) {
    if (!touch) return false;
    // Every icon hears every touch; the first to hear a new one clears the mark of the last.
    if (touch->getID() != toqueMarcado_) {
        toqueMarcado_ = touch->getID();
        marcaIcono_ = false;
    }
    // This test comes after the mark is cleared, so a new touch drops the old mark even while
    // loading or a popup makes the icons ignore it.
    if (hayCargando || hayPopup) return false;
    auto* icono = dynamic_cast<engine::Sprite*>(event ? event->getCurrentTarget() : nullptr);
    if (!icono || !tocaIcono(icono, touch)) return false;
    marcaIcono_ = true;
    const int id = icono->getTag();
    // The icon's vector decides the action. In a list of enemies the chat and totals vectors are
    // empty, so only the delete branch can match.
    auto es = [icono](const std::vector<engine::Sprite*>& iconos) {
        return std::find(iconos.begin(), iconos.end(), icono) != iconos.end();
    };
    if (es(iconosBorrar_)) {
        Utilidades::animacionBoton(icono);
        engine::log("borrar el amigo %d", id);
        borrar(id);
    } else if (es(iconosChat_)) {
        Utilidades::animacionBoton(icono);
        engine::log("chat del amigo %d", id);
        mostrarChat(id);
    } else if (es(iconosEstadisticas_)) {
        Utilidades::animacionBoton(icono);
        engine::log("estadis del amigo %d", id);
        engine::Director::getInstance().replaceScene(PantallaAjustesEstadisticas::createScene(id));
    }
    // Never claimed: the list takes the same touch, and the mark keeps it from starting a game.
    return false;
}

// Sends the player's own id with the id from the icon's tag. No callback is given, so the reply is
// not read, and the rebuilt screen shows whatever list the server then returns.
void PantallaNuevaPartidaAmigos::borrar(int idUsuario) {
    Usuario peticion;
    peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    peticion.setIdJugador2(idUsuario);
    peticion.setAccion(soyAmigo_ ? Constantes::ACCION_ELIMINAR_AMIGO : Constantes::ACCION_ELIMINAR_ENEMIGO);
    HacerPeticion::peticion(peticion.serialize(), nullptr);
    // The new list's request goes out after the delete, so it no longer holds the player.
    engine::Director::getInstance().replaceScene(CreacionPantalla::escena(create(soyAmigo_, dondeVolver_ ? 1 : 0)));
}

void PantallaNuevaPartidaAmigos::selectedAmigoNuevaPartida(long indice) {
    // Three cases start no game: an enemy's row, a touch that began on an icon, and an open popup.
    // A tap on a friend's chat icon, for example, sets the mark and opens the chat, and the
    // selection of the same row that follows ends here.
    if (!soyAmigo_ || marcaIcono_ || hayPopup) return;
    engine::log("select child end index = %ld", indice);
    if (Amigo* amigo = lista_.jugador(indice)) rival_.elegir(*amigo);
}
