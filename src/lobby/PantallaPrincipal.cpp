// The main screen's start, its fixed layout, the back key and the handler of its buttons.
#include "lobby/PantallaPrincipal.h"

#include "accounts/PantallaMenu.h"
#include "accounts/PantallaNuevaPartida.h"
#include "core/bridge/JavaBridge.h"
#include "core/json/LectorJson.h"
#include "core/records/Partidas.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "core/util/PublicidadAdmob.h"
#include "core/util/PublicidadCompleta.h"
#include "core/util/Utilidades.h"
#include "frame/CreacionPantalla.h"
#include "frame/EtiquetasPopup.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/2d/TextureCache.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/EventListenerKeyboard.h"
#include "platform/engine/input/EventListenerTouchOneByOne.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "play/session/ListenerPartidas.h"
#include "play/session/ObjPhoton.h"

using engine::Vec2;

namespace {

constexpr const char* kPuntuarApp = "PUNTUAR_APP";
constexpr const char* kGrupoRefrescar = "RefrescarSelector";
constexpr int kZBotones = 10;

const char* siNo(bool valor) {
    return valor ? "SI" : "NO";
}

// Gives back the reference guardarBoton took for each entry. Emptying the vector afterwards keeps
// a second call from releasing the same buttons again.
void soltarTodos(std::vector<engine::Sprite*>& vector) {
    for (engine::Sprite* boton : vector) boton->release();
    vector.clear();
}

}  // namespace

engine::Scene* PantallaPrincipal::createScene(int tipoPartida, Usuario* usuario) {
    return CreacionPantalla::escena(create(tipoPartida, usuario));
}

PantallaPrincipal* PantallaPrincipal::create(int tipoPartida, Usuario* usuario) {
    return CreacionPantalla::crear<PantallaPrincipal>(tipoPartida, usuario);
}

bool PantallaPrincipal::init(int tipo, Usuario* usuario) {
    tipoPartida = tipo;
    PantallaBase::init();
    Utilidades::trackGoogleAnalytics("PantallaPrincipal");
    engine::log("PantallaPrincipal::init");
    // The paging state is reset before mostrarPantalla, which asks for the list of games.
    reiniciarPaginas();
    gestionPartidasReales();

    const int idUsuario = BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO);
    // Without a stored id above 0 neither the registration nor the layout takes place, so the
    // members mostrarPantalla creates, such as the listener prototype, stay null.
    if (idUsuario > 0) {
        JavaBridge::send("registrarGCM",
                         engine::Value(engine::ValueMap{{"idUsuario", engine::Value(std::to_string(idUsuario))}}));
        mostrarPantalla();
    }

    engine::log("tipoPartida = %d", tipoPartida);
    // The record is read once here and not kept.
    const rapidjson::Value* datos = usuario ? &usuario->getDocumento() : nullptr;
    // A missing record yields empty strings instead of a null access. The pointer leads into the
    // caller's document, so the lambda is of use only within this call.
    auto miembro = [&](const char* nombre) { return datos ? LectorJson::texto(*datos, nombre) : std::string(); };
    // Type 2 starts a game against the friend described by the record, type 1 a random one that
    // needs just the language. With other values the screen starts no game.
    if (tipoPartida == 2) {
        empezarPartidaAmigo(miembro("nombre"), miembro("idFB"), miembro("idioma"));
    } else if (tipoPartida == 1) {
        empezarPartidaAleatoria(miembro("idioma"));
    }
    return true;
}

PantallaPrincipal::~PantallaPrincipal() {
    // The bridge entries, slots and matchmaking callbacks that are still this screen's go with
    // it; a newer screen's stay.
    JavaBridge::removeSelectorsInGroup(kGrupoRefrescar, this);
    JavaBridge::removeSelectorsInGroup(PublicidadCompleta::GRUPO, this);
    // The listener is reached through the shared ObjPhoton and can outlast this screen, so a slot
    // left bound would call into a destroyed object. The next screen is created before this one is
    // replaced and may have bound the slots already, hence the test on each.
    if (ObjPhoton* photon = ObjPhoton::getInstance()) {
        LoadBalancingListener* listener = photon->getListener();
        if (listener->onConectado.isBoundBy(*this)) listener->onConectado.clear();
        if (listener->onDesconectado.isBoundBy(*this)) listener->onDesconectado.clear();
        if (listener->onUnido.isBoundBy(*this)) listener->onUnido.clear();
        if (listener->onEmpezar.isBoundBy(*this)) listener->onEmpezar.clear();
        if (listener->onAbandonado.isBoundBy(*this)) listener->onAbandonado.clear();
        if (listener->onAbandonadoYo.isBoundBy(*this)) listener->onAbandonadoYo.clear();
        if (listener->onPerdidoConexion.isBoundBy(*this)) listener->onPerdidoConexion.clear();
        listener->retirarListenerPartidas(listenerPartidasInstalado_);
    }
    paginasVistas.clear();
    vaciarBotones();
    // This reference was taken with assignRetained in mostrarPantalla and the one on `partidas`
    // through cambiarPartidas. Either may be null if the layout or the list never came about.
    if (listenerPrototipo) listenerPrototipo->release();
    listenerPrototipo = nullptr;
    if (partidas) partidas->release();
    partidas = nullptr;
}

// ---- fixed layout

void PantallaPrincipal::mostrarPantalla() {
    // The cache is emptied before the first picture of the layout is loaded, so this screen's own
    // textures are not among those dropped.
    engine::TextureCache::getInstance().removeAllTextures();
    visibleSize = engine::Director::getInstance().getVisibleSize();
    PublicidadAdmob::ponerPublicidadBanner();
    PublicidadAdmob::bajarPublicidadBanner();
    entrandoPartida = false;
    reintentos = 0;

    EtiquetasPopup::imagen(this, "fondo.jpg", Vec2(240, 400));
    EtiquetasPopup::imagen(this, "cabecera.jpg", Vec2(240, 762));
    EtiquetasPopup::imagen(this, "cabecera_texto.png", Vec2(240, 762));

    // One prototype serves all the buttons: each gets a clone, and onTouchBoton tells them apart
    // by the event's current target. It has to be stored before the first clone is made, further
    // down and in botonConListener.
    auto* prototipo = engine::EventListenerTouchOneByOne::create();
    prototipo->setSwallowTouches(true);
    prototipo->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBoton(touch, event); };
    engine::assignRetained(listenerPrototipo, prototipo);

    btOpciones = EtiquetasPopup::imagen(this, "bt_opciones.png", Vec2(40, 762));
    btRefrescar = EtiquetasPopup::imagen(this, "ico_refresh.png", Vec2(440, 762), kZBotones);
    btSiguiente = EtiquetasPopup::imagen(this, "bt_flecha_derech.png", Vec2(320, 690), kZBotones);
    // Both arrows start hidden but still get a listener below, which is why onTouchBoton checks
    // their visibility itself.
    btSiguiente->setVisible(false);
    btAnterior = EtiquetasPopup::imagen(this, "bt_flecha_izda.png", Vec2(170, 690), kZBotones);
    btAnterior->setVisible(false);

    auto* teclado = engine::EventListenerKeyboard::create();
    teclado->onKeyReleased = [this](engine::EventKeyboard::KeyCode tecla, engine::Event*) { alSoltarTecla(tecla); };
    engine::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(teclado, this);

    accion = "";
    auto& eventos = engine::EventDispatcher::getInstance();
    for (engine::Sprite* boton : {btOpciones.get(), btRefrescar.get(), btSiguiente.get(), btAnterior.get()})
        eventos.addEventListenerWithSceneGraphPriority(listenerPrototipo->clone(), boton);

    listaPartidas = nullptr;
    reintentos = 0;
    obtenerListaPartidas();

    // The rate-the-app countdown falls at every drawn start; at 0 the prompt shows (and its
    // buttons set the countdown again).
    const int puntuar = BDLocal::getIntForKey(kPuntuarApp);
    // A stored 2 becomes 1 and then 0 on two starts, and the third shows the prompt. With -1 there
    // is neither prompt nor countdown, and the value is left as it is.
    if (puntuar == 0) {
        mostrarAlertaPuntuar();
    } else if (puntuar != -1) {
        BDLocal::setIntForKey(kPuntuarApp, puntuar - 1);
    }
}

// ---- back key

void PantallaPrincipal::alSoltarTecla(engine::EventKeyboard::KeyCode tecla) {
    if (tecla != engine::EventKeyboard::KeyCode::KEY_BACK && tecla != engine::EventKeyboard::KeyCode::KEY_ESCAPE)
        return;
    engine::log("listenerKB hayPopup %s hayCargando %s !dejamosPulsarPartida %s ", siNo(hayPopup), siNo(hayCargando),
                siNo(!dejamosPulsarPartida));
    // An open popup uses up the key even when it cannot be closed just now, because of loading or
    // a lobby popup. The return keeps the same press from going on to end the app.
    if (hayPopup) {
        if (!hayCargando && !hayPopupLobby) {
            PublicidadAdmob::ponerVisibleBanner();
            atrasEnPopup();
        }
        return;
    }
    if (!hayCargando && !hayPopupLobby && dejamosPulsarPartida) {
        // The matchmaking listener is told to leave before the director ends, while there is still
        // a session to leave. Without an ObjPhoton instance the app simply ends.
        if (ObjPhoton* photon = ObjPhoton::getInstance()) photon->getListener()->leave();
        engine::Director::getInstance().end();
    }
}

// ---- buttons

bool PantallaPrincipal::onTouchBoton(engine::Touch* touch, engine::Event* event) {
    // Answering false declines the touch, so these guards come before any button reacts. A touch
    // during a popup or while loading therefore changes nothing on this screen.
    if (hayPopup || hayCargando || hayPopupLobby) return false;
    engine::Node* nodo = event ? event->getCurrentTarget() : nullptr;
    if (!dentro(touch, nodo) || entrandoPartida) return false;

    if (nodo == btOpciones.get()) {
        Utilidades::animacionBoton(nodo);
        engine::Director::getInstance().replaceScene(PantallaMenu::createScene());
    } else if (nodo == btRefrescar.get()) {
        Utilidades::animacionBoton(nodo);
        // A refresh by hand starts with a full set of retries, whatever earlier attempts used up.
        reintentos = 0;
        obtenerListaPartidas();
    } else if (nodo == btSiguiente.get()) {
        if (!nodo->isVisible()) return false;
        paginaSiguiente();
    } else if (nodo == btAnterior.get()) {
        if (!nodo->isVisible()) return false;
        paginaAnterior();
    } else if (nodo == btNuevaPartida.get()) {
        engine::Director::getInstance().replaceScene(PantallaNuevaPartida::createScene());
    } else {
        // Whatever is none of the fixed buttons counts as a button of a game's row, and
        // accionBotonFila works out which. A new fixed button needs its own branch above, or it
        // ends up here.
        Utilidades::animacionBoton(nodo);
        accionBotonFila(nodo);
    }
    return true;
}

// Needs the prototype, so it may be called only after mostrarPantalla has made it. The sprite is
// not retained here; a caller that keeps the pointer in one of the button vectors does so through
// guardarBoton.
engine::Sprite* PantallaPrincipal::botonConListener(engine::Node* padre, const std::string& imagen,
                                                    const Vec2& posicion, int z) {
    engine::Sprite* boton = EtiquetasPopup::imagen(padre, imagen, posicion, z);
    engine::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(listenerPrototipo->clone(), boton);
    return boton;
}

// ---- state helpers

void PantallaPrincipal::reiniciarPaginas() {
    desdeMias = desdePendientes = desdeOtros = desdeTerminadas = 0;
    paginaActual = 0;
    paginasVistas.clear();
}

// Takes over the caller's reference: nothing is retained here, yet the object is released at the
// next change or in the destructor. Null is accepted and just drops the current list. The object
// already held must not be passed in, since it is released first.
void PantallaPrincipal::cambiarPartidas(Partidas* nuevas) {
    if (partidas) partidas->release();
    partidas = nuevas;
}

// Only the references are dropped; sprites that still have a parent are not taken off the screen.
void PantallaPrincipal::vaciarBotones() {
    for (auto* vector : {&botonesTerminar, &botonesEliminar, &botonesEliminarAleatoria, &botonesRechazar,
                         &botonesRevancha, &botonesChat})
        soltarTodos(*vector);
}

// The extra reference keeps the pointer valid after the row is removed from its parent. Without it
// a freed address could be reused by another sprite, and contiene would take that one for the old
// button.
void PantallaPrincipal::guardarBoton(std::vector<engine::Sprite*>& vector, engine::Sprite* boton) {
    boton->retain();
    vector.push_back(boton);
}

// Compares addresses only and never looks into `nodo`, so a null or unrelated node simply gives
// false.
bool PantallaPrincipal::contiene(const std::vector<engine::Sprite*>& vector, const engine::Node* nodo) {
    for (const engine::Sprite* boton : vector)
        if (boton == nodo) return true;
    return false;
}
