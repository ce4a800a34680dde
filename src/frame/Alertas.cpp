/*
 * Runs a screen's modal popups from building to result. prepararPopup makes the overlay and its
 * content layer, the caller fills them, and mostrarPopup puts them on the screen. A button touch
 * or the back key then goes through cerrarAlerta, whose delayed action calls ocultarAlerta; that
 * resets the state, removes the overlay and only then reports the choice. Removals through the
 * node's own child methods are led into the same teardown, so that flags, weak handles and nodes
 * stay in step.
 */
#include "frame/Alertas.h"

#include "core/bridge/JavaBridge.h"
#include "core/config/Constantes.h"
#include "core/records/Amigo.h"
#include "core/util/PublicidadAdmob.h"
#include "core/util/Utilidades.h"
#include "frame/CapasPopup.h"
#include "frame/EtiquetasPopup.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/EaseBackOut.h"
#include "platform/engine/actions/Move.h"
#include "platform/engine/actions/RemoveSelf.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/KeepAlive.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/EventListenerTouchOneByOne.h"
#include "platform/engine/input/EventTouch.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/LayerColor.h"
#include "platform/engine/ui/ListView.h"

using engine::Color4B;
using engine::Size;
using engine::Vec2;

const Setting Alertas::URL_DICCIONARIO("links.diccionario", "https://diccionario.torvi.example");
const Setting Alertas::URL_FOTOS_SOCIAL("links.social.fotos", "https://fotos.social.torvi.example");

namespace {

const char* siNo(bool valor) {
    return valor ? "SI" : "NO";
}

}  // namespace

Alertas::Alertas() = default;

Alertas::~Alertas() {
    // A login this screen waits for can no longer be answered here (its handlers go with the
    // screen): it no longer holds back the foreground's checks.
    if (esperandoLoginFB) Constantes::LOGANDO_FB = false;
    vaciarAmigosInvitables();
    // Unlike the weak handles, these two raw pointers own a reference, which has to be given back
    // here.
    engine::assignRetained<engine::ui::ListView>(listaChat, nullptr);
    engine::assignRetained<engine::EventListenerTouchOneByOne>(listenerAlerta, nullptr);
}

void Alertas::vaciarAmigosInvitables() {
    // The pointer is taken by reference so that the slot itself is nulled as its record is
    // released; clear() alone would drop the pointers and leave the records retained.
    for (Amigo*& amigo : amigosInvitables) engine::assignRetained<Amigo>(amigo, nullptr);
    amigosInvitables.clear();
}

// ---- result protocol

bool Alertas::hayAlertaEnPantalla() const {
    // The flag alone is not enough: prepararPopup sets it before the overlay has a parent, so this
    // answers false until mostrarPopup has added it.
    engine::LayerColor* fondo = fondoAlerta.get();
    return hayPopup && fondo && fondo->getParent() == this;
}

// Leaves hayPopup to the caller: ocultarAlerta clears it, while prepararPopup sets it for the
// popup about to be built.
void Alertas::olvidarPopup() {
    cierreEnCurso = false;
    fondoAlerta = nullptr;
    capaAlerta = nullptr;
    btPrincipal = nullptr;
    btAceptar = nullptr;
    btVolverChat = nullptr;
    btMolestarChat = nullptr;
}

void Alertas::quitarListeners(engine::Node* nodo) {
    // The buttons' listeners hang on sprites below the overlay, so the removal has to include the
    // children.
    if (nodo) engine::EventDispatcher::getInstance().removeEventListenersForTarget(nodo, true);
}

void Alertas::quitarOverlay(engine::Node* fondo) {
    if (!fondo) return;
    // The overlay may go away with its removal: nothing of it is touched afterwards.
    engine::KeepAlive guarda(fondo);
    quitarListeners(fondo);
    // Straight to the engine's removal: this class's removeChild would route back here.
    if (fondo->getParent() == this) {
        PantallaBase::removeChild(fondo, true);
    } else {
        fondo->removeFromParentAndCleanup(true);
    }
}

// The overlay is copied to a local before olvidarPopup nulls its handle, and all state is reset
// before the result goes out. A handler may therefore show the next popup at once; with hayPopup
// still set, mostrarAviso would drop that request.
void Alertas::ocultarAlerta(engine::Node* /*nodo*/, int codigo) {
    hayPopup = false;
    engine::LayerColor* fondo = fondoAlerta.get();
    olvidarPopup();
    if (!fondo) return;
    // The invitation popup takes its dialog's answer with it, so that a late one cannot close
    // a popup shown after it.
    if (fondo == fondoInvitar.get()) {
        fondoInvitar = nullptr;
        JavaBridge::removeSelectorsInGroup("AlertarSelectors", this);
    }
    quitarOverlay(fondo);
    // The chat is the popup that went: its poll, list and report question go with it.
    cerrarChat();
    if (codigo == RESULTADO_CANCELAR) {
        onCancel();
    } else if (codigo == RESULTADO_CONFIRMAR) {
        onConfirmar();
    }
}

void Alertas::cerrarAlerta(int codigo) {
    engine::Layer* capa = capaAlerta.get();
    if (!hayAlertaEnPantalla() || !capa) return;
    cierreEnCurso = true;
    // The wait runs as an action of the content layer, so it belongs to this popup: if the overlay
    // is removed with clean-up during the delay, the pending close goes too and its code is not
    // reported. The lambda reads capaAlerta when it fires, not when it is created.
    capa->runAction(
        engine::Sequence::create({engine::DelayTime::create(CapasPopup::ESPERA_CIERRE),
                                  engine::CallFunc::create([this, codigo] { ocultarAlerta(capaAlerta.get(), codigo); }),
                                  engine::RemoveSelf::create()}));
}

void Alertas::descartarAlerta() {
    // Code 0 matches neither result constant, so neither onCancel nor onConfirmar runs.
    ocultarAlerta(nullptr, 0);
}

bool Alertas::hayAlertaEncimaDe(const engine::Node* nodo) const {
    engine::LayerColor* fondo = fondoAlerta.get();
    // Drawing order can only be compared between siblings, so a node that is not a direct child of
    // the screen gets false, as does the overlay itself.
    if (!hayAlertaEnPantalla() || !nodo || nodo->getParent() != this || fondo == nodo) return false;
    // Children are drawn by z, then in the order they arrived.
    if (fondo->getLocalZOrder() != nodo->getLocalZOrder()) return fondo->getLocalZOrder() > nodo->getLocalZOrder();
    // With both at z 100, the one added later is on top; a node at z 101 has already been answered
    // with false above.
    return fondo->getOrderOfArrival() > nodo->getOrderOfArrival();
}

bool Alertas::atrasEnPopup() {
    if (hayCargando) return true;
    // Tested before hayPopup because the question lies over the chat, itself a popup; the other
    // way round, the back key would close the chat underneath.
    if (hayPopupMeMolesta) {
        quitarAlertaMeMolesta();
        return true;
    }
    if (hayPopup) {
        cerrarAlerta(RESULTADO_CANCELAR);
        // hayPopup stays set during the closing delay, so another press in that time is still
        // taken and the screen is not left.
        return true;
    }
    return false;
}

// Taking an overlay off as an ordinary child would leave its flag set, and a stale hayPopup makes
// mostrarAviso refuse every later alert. The overlays therefore go through their own teardown,
// which cleans up whatever `cleanup` says.
void Alertas::removeChild(engine::Node* child, bool cleanup) {
    if (child && child->getParent() == this) {
        if (child == fondoAlerta.get()) {
            descartarAlerta();
            return;
        }
        if (child == fondoMeMolesta.get()) {
            quitarAlertaMeMolesta();
            return;
        }
        if (child == fondoCargando.get()) {
            ocultarCargando();
            return;
        }
    }
    PantallaBase::removeChild(child, cleanup);
}

void Alertas::removeAllChildrenWithCleanup(bool cleanup) {
    // These run while the overlays are still children; afterwards the base class has only ordinary
    // nodes to remove.
    if (fondoAlerta.get()) descartarAlerta();
    if (fondoMeMolesta.get()) quitarAlertaMeMolesta();
    if (fondoCargando.get()) ocultarCargando();
    PantallaBase::removeAllChildrenWithCleanup(cleanup);
}

// ---- the popup frame

engine::Layer* Alertas::prepararPopup(std::uint8_t alpha, bool desliza) {
    hayPopup = true;
    // Only forgets the handles of an earlier popup and does not take its overlay off the screen,
    // so the caller must check hayPopup first, as mostrarAviso does.
    olvidarPopup();
    visibleSize = engine::Director::getInstance().getVisibleSize();
    // With a visible height of 800, a sliding layer starts 800 units up and mostrarPopup moves it
    // to (0, 0); without the slide it starts at 0.
    CapasPopup capas = CapasPopup::crear(alpha, visibleSize, desliza ? visibleSize.height : 0);
    fondoAlerta = capas.fondo;
    capaAlerta = capas.capa;
    return capas.capa;
}

void Alertas::mostrarPopup(bool desliza) {
    engine::LayerColor* fondo = fondoAlerta.get();
    engine::Layer* capa = capaAlerta.get();
    if (!fondo) return;
    // Only the content layer moves; the overlay is added in its final place, so the background is
    // there while the window slides in.
    if (desliza && capa)
        capa->runAction(engine::EaseBackOut::create(engine::MoveTo::create(CapasPopup::DURACION_ENTRADA, Vec2(0, 0))));
    addChild(fondo, Z_ALERTA);
}

engine::Sprite* Alertas::ponerBoton(engine::Node* capa, const char* imagen, const char* clave, const Vec2& posicion,
                                    engine::EventListenerTouchOneByOne* listener, float tamanoTexto) {
    engine::Sprite* boton = EtiquetasPopup::imagen(capa, imagen, posicion);
    // A listener can be registered only once, so each button gets a clone and the model stays free
    // for the next. With a null listener the button is drawn but does not react.
    if (listener)
        engine::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(listener->clone(), boton);
    EtiquetasPopup::poner(
        capa, EtiquetasPopup::textoConSombra(EtiquetasPopup::traducir(clave), EtiquetasPopup::FUENTE, tamanoTexto),
        posicion + Vec2(0, 7));
    return boton;
}

void Alertas::listenerTocarBt() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBotonAlerta(touch, event);
    };
    // The model is not registered here, so no dispatcher keeps it alive; the screen needs its own
    // reference for ponerBoton to clone from.
    engine::assignRetained(listenerAlerta, listener);
}

bool Alertas::dentro(engine::Touch* touch, engine::Node* nodo) {
    if (!touch || !nodo) return false;
    // In the node's own coordinates its position and scale no longer matter: for a 120 by 60
    // button, a local point of (130, 20) is outside.
    Vec2 punto = nodo->convertToNodeSpace(touch->getLocation());
    const Size& tamano = nodo->getContentSize();
    return engine::Rect(0, 0, tamano.width, tamano.height).containsPoint(punto);
}

bool Alertas::onTouchBotonAlerta(engine::Touch* touch, engine::Event* event) {
    engine::log("hayPopup %s hayCargando %s", siNo(hayPopup), siNo(hayCargando));
    // The buttons of a covered popup keep their listeners, so they have to be silenced here while
    // something lies over them.
    if (hayCargando || hayPopupMeMolesta) return false;
    engine::Node* boton = event ? event->getCurrentTarget() : nullptr;
    if (!dentro(touch, boton)) return false;
    // A button the popup lacks has a null handle, which cannot match because dentro has already
    // refused a null target.
    if (boton == btPrincipal.get()) {
        cerrarAlerta(RESULTADO_CANCELAR);
    } else if (boton == btVolverChat.get() && chatAbierto) {
        // Ends the chat at the touch rather than with the popup, so its poll does not run on
        // through the closing delay.
        cerrarChat();
        cerrarAlerta(RESULTADO_CANCELAR);
        PublicidadAdmob::subirPublicidadBanner();
    } else if (boton == btMolestarChat.get() && boton->isVisible()) {
        mostrarAlertaMeMolesta();
    } else if (boton == btAceptar.get()) {
        cerrarAlerta(RESULTADO_CONFIRMAR);
    }
    // As the touch is not claimed, the listener's swallowing does not take effect and other
    // listeners can still receive it.
    return false;
}

// ---- loading indicator

void Alertas::mostrarCargando() {
    // A flag, not a counter: after two requests, a single ocultarCargando takes the indicator
    // away.
    if (hayCargando || hayPopupLobby) return;
    hayCargando = true;
    visibleSize = engine::Director::getInstance().getVisibleSize();
    engine::LayerColor* fondo = CapasPopup::fondoNegro(CapasPopup::ALPHA_ESPERA, visibleSize);
    engine::Sprite* rueda = EtiquetasPopup::imagen(fondo, "cargando.png", Vec2(240, 500));
    EtiquetasPopup::poner(fondo,
                          EtiquetasPopup::texto(EtiquetasPopup::traducir("cargando"), EtiquetasPopup::FUENTE, 34,
                                                Size(420, 300), Color4B::WHITE),
                          Vec2(260, 260));
    addChild(fondo, Z_ALERTA);
    EtiquetasPopup::girar(rueda);
    fondoCargando = fondo;
}

void Alertas::ocultarCargando() {
    hayCargando = false;
    cargandoChat = false;
    // With no indicator up this is null and quitarOverlay returns, so an extra call only resets
    // the flags.
    engine::LayerColor* fondo = fondoCargando.get();
    fondoCargando = nullptr;
    quitarOverlay(fondo);
}

// ---- alert and confirmation

void Alertas::mostrarAlerta(const char* texto, const char* imagen, const char* titulo1, const char* titulo2) {
    mostrarAviso(false, texto, imagen, titulo1, titulo2);
}

void Alertas::mostrarAlertaConfirmacion(const char* texto, const char* imagen, const char* titulo1,
                                        const char* titulo2) {
    mostrarAviso(true, texto, imagen, titulo1, titulo2);
}

void Alertas::mostrarAviso(bool confirmacion, const char* texto, const char* imagen, const char* titulo1,
                           const char* titulo2) {
    if (hayPopup) return;
    // Building a std::string from a null pointer is undefined, so null becomes empty, and from
    // here on empty means not given.
    std::string sTexto = texto ? texto : "";
    std::string sImagen = imagen ? imagen : "";
    std::string sTitulo1 = titulo1 ? titulo1 : "";
    std::string sTitulo2 = titulo2 ? titulo2 : "";
    bool hayTitulo1 = !sTitulo1.empty();
    bool hayTitulo2 = !sTitulo2.empty();
    // Must come before ponerBoton, which clones listenerAlerta.
    listenerTocarBt();
    engine::Layer* capa = prepararPopup(CapasPopup::ALPHA_ALERTA, true);

    EtiquetasPopup::imagen(capa, "pop_ventana.png", Vec2(240, 400));
    // The alert shows the connection picture for the untranslated connection error.
    if (!confirmacion) {
        std::string dibujo = !sImagen.empty() ? sImagen : (sTexto == "ERROR_CONEXION" ? "alerta_sin_conexion.png" : "");
        if (!dibujo.empty()) EtiquetasPopup::imagen(capa, dibujo, Vec2(240, 510));
    }

    // The confirmation places both titles at fixed heights, given or not; the alert places only
    // those it has, a lone one in the middle.
    float tamanoTitulo = confirmacion ? 35 : 33;
    auto titulo = [&](const std::string& clave, float y) {
        EtiquetasPopup::poner(
            capa,
            EtiquetasPopup::texto(EtiquetasPopup::traducir(clave.c_str()), EtiquetasPopup::FUENTE_NEGRITA, tamanoTitulo,
                                  Size(400, 300), Color4B::BLACK),
            Vec2(240, y));
    };
    // An alert with both titles puts them at 230 and 185, and with either one alone at 200; a
    // confirmation uses 230 and 185 in every case.
    if (confirmacion || hayTitulo1) titulo(sTitulo1, confirmacion || hayTitulo2 ? 230 : 200);
    if (confirmacion || hayTitulo2) titulo(sTitulo2, confirmacion || hayTitulo1 ? 185 : 200);
    int titulos = (hayTitulo1 ? 1 : 0) + (hayTitulo2 ? 1 : 0);
    // The text sits at 130 below two titles and at 170 with none. With one title it is at 110 in
    // an alert and at 150 in a confirmation.
    float yTexto = titulos == 2 ? 130 : (titulos == 1 ? (confirmacion ? 150 : 110) : 170);
    EtiquetasPopup::poner(capa,
                          EtiquetasPopup::texto(EtiquetasPopup::traducir(sTexto.c_str()), EtiquetasPopup::FUENTE, 26,
                                                Size(400, 300), Color4B::BLACK),
                          Vec2(240, yTexto));

    if (confirmacion) {
        btAceptar = ponerBoton(capa, "bt_verde.png", "aceptar", Vec2(135, 170), listenerAlerta);
        // The refusing button takes the btPrincipal handle, which onTouchBotonAlerta maps to
        // RESULTADO_CANCELAR.
        btPrincipal = ponerBoton(capa, "bt_rojo.png", "cancelar", Vec2(345, 170), listenerAlerta);
        if (!sImagen.empty()) EtiquetasPopup::imagen(capa, sImagen, Vec2(240, 510));
    } else {
        // The lone button reads "aceptar" but is btPrincipal too, so dismissing an alert reaches
        // the screen as onCancel, not onConfirmar.
        btPrincipal = ponerBoton(capa, "bt_verde.png", "aceptar", Vec2(240, 150), listenerAlerta);
    }
    mostrarPopup(true);
}
