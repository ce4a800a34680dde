// The popups of fixed content: the solved word, a word's definition, the rate and update
// prompts, the connection-lost notice, the real-time waiting popup, the how-to-play help and
// the share notice.
#include "core/config/Constantes.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "frame/Alertas.h"
#include "frame/AvatarJugador.h"
#include "frame/CapasPopup.h"
#include "frame/EtiquetasPopup.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/Fade.h"
#include "platform/engine/actions/RemoveSelf.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/EventListenerTouchOneByOne.h"
#include "platform/engine/scene/Application.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/LayerColor.h"
#include "platform/engine/ui/WebView.h"

using engine::Color4B;
using engine::Size;
using engine::TextHAlignment;
using engine::Vec2;

namespace {

// Builds popups in two ways. Most give way if hayPopup is set, get a layer from prepararPopup,
// fill it and finish with mostrarPopup, so they share the single popup state of Alertas. The
// waiting popup and the share notice create their layers directly through CapasPopup, attach them
// themselves and take care of their own removal, so they can appear beside another popup. Plain
// accept and close buttons use the common listenerAlerta, while the prompts with a choice use
// listenerPropio and work out the answer from the button touched. The rate and update prompts
// leave their outcome in BDLocal for later runs.
constexpr const char* kPuntuarApp = "PUNTUAR_APP";
constexpr const char* kActualizarApp = "ACTUALIZAR_APP";
const Color4B kVerdePuntos(102, 204, 0, 255);

// Returns the label it was given, so that the call can sit inside EtiquetasPopup::poner. The
// offset moves the shadow 2 to the right and 2 down.
engine::Label* conSombra(engine::Label* etiqueta) {
    etiqueta->enableShadow(Color4B::BLACK, Size(2, -2), 0);
    return etiqueta;
}

}  // namespace

// ---- solved word

void Alertas::mostrarAlertaPalabra(std::string palabra, std::string argumento, const char* titulo, const char* texto,
                                   int puntos) {
    // An open popup keeps the screen and this one is dropped, not queued.
    if (hayPopup) return;
    // The popups here that put listenerAlerta on a button call this first, before the listener is
    // used.
    listenerTocarBt();
    engine::Layer* capa = prepararPopup(CapasPopup::ALPHA_ALERTA, true);

    EtiquetasPopup::imagen(capa, "pop_ventana.png", Vec2(240, 400));
    EtiquetasPopup::imagen(capa, "alerta_acertar_palabra.png", Vec2(240, 540));
    EtiquetasPopup::imagen(capa, "pop_letras.png", Vec2(240, 380));
    EtiquetasPopup::poner(capa,
                          EtiquetasPopup::textoConSombra(EtiquetasPopup::traducir(titulo), EtiquetasPopup::FUENTE, 42),
                          Vec2(240, 675));
    // Tiles exist for a to z only: any other byte keeps its place empty.
    for (std::size_t i = 0; i < palabra.size(); ++i) {
        // The loop goes by bytes, not letters. In UTF-8 a letter such as ñ takes two bytes, so it
        // leaves two empty places and moves the following tiles one place further.
        char letra = palabra[i];
        // Bytes above 127 fail this test whether char is signed or not: they are either negative
        // and below 'a', or above 'z'. The cast in the log prints them as 128 to 255.
        if (letra < 'a' || letra > 'z') {
            engine::log("palabra sin ficha para el byte %d en %d", static_cast<unsigned char>(letra),
                        static_cast<int>(i));
            continue;
        }
        engine::log("palabra %s", palabra.c_str());
        // Tiles are 64 apart starting at 112, so five letters run from 112 to 368 and are centred
        // on 240.
        EtiquetasPopup::imagen(capa, std::string("letra_bien_") + letra + ".png",
                               Vec2(112 + 64 * static_cast<float>(i), 385));
    }
    // A null text is replaced by an empty one before the lookup. The label sits at 140 when there
    // are points and at 165 when there are none, which makes room for the points line at 190.
    EtiquetasPopup::poner(capa,
                          EtiquetasPopup::texto(Utilidades::obtenerCadenaIdioma(texto ? texto : "", argumento),
                                                EtiquetasPopup::FUENTE, 26, Size(400, 200), Color4B::BLACK),
                          Vec2(240, puntos >= 1 ? 140 : 165));
    // Zero or negative points show no line at all, so the plus sign is put only before a positive
    // number.
    if (puntos >= 1) {
        EtiquetasPopup::poner(capa,
                              EtiquetasPopup::texto("+" + std::to_string(puntos), EtiquetasPopup::FUENTE_NEGRITA, 36,
                                                    Size(400, 200), kVerdePuntos),
                              Vec2(240, 190));
    }
    btPrincipal = ponerBoton(capa, "bt_verde.png", "aceptar", Vec2(240, 150), listenerAlerta);
    mostrarPopup(true);
}

// ---- definition

std::string Alertas::urlDefinicion(const std::string& palabra) {
    // Uppercase digits for the percent escapes, indexed by a value from 0 to 15.
    static const char* kHex = "0123456789ABCDEF";
    std::string url = URL_DICCIONARIO.get() + "/drae/srv/search?val=";
    // Bytes from a to z go in as they are and all others are escaped one by one: ñ in UTF-8 is C3
    // B1 and becomes %C3%B1, and a capital A becomes %41. The byte must be unsigned, or the shift
    // of a value above 127 would give a negative index into the digits.
    for (unsigned char c : palabra) {
        if (c >= 'a' && c <= 'z') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 0x0F];
        }
    }
    return url;
}

// Shows the dictionary page for a word in a web view inside the popup. The page is loaded straight
// from the address made by urlDefinicion, so nothing here waits for it or handles its failure.
void Alertas::mostrarAlertaPalabraSignificado(std::string palabra) {
    if (hayPopup) return;
    listenerTocarBt();
    engine::Layer* capa = prepararPopup(CapasPopup::ALPHA_ALERTA, true);

    EtiquetasPopup::imagen(capa, "popup_web.png", Vec2(240, 400));
    EtiquetasPopup::poner(capa,
                          EtiquetasPopup::texto(EtiquetasPopup::traducir("definicion"), EtiquetasPopup::FUENTE, 36,
                                                Size(420, 100), Color4B::WHITE),
                          Vec2(240, 600));
    engine::ui::WebView* web = engine::ui::WebView::create();
    web->setAnchorPoint(Vec2(0.5f, 0.5f));
    web->setContentSize(Size(420, 450));
    // Centred at 375 with a height of 450, the page covers 150 to 600 and leaves the title and the
    // close button above it.
    web->setPosition(Vec2(240, 375));
    capa->addChild(web, 10);
    web->loadURL(urlDefinicion(palabra));

    // The close button is given 11, one above the web view's 10, and its centre at 650 lies above
    // the top edge of the page.
    engine::Sprite* cerrar = EtiquetasPopup::imagen(capa, "pop_bt_cerrar.png", Vec2(36, 650), 11);
    engine::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(listenerAlerta->clone(), cerrar);
    btPrincipal = cerrar;
    mostrarPopup(true);
}

// ---- rate and update prompts

engine::EventListenerTouchOneByOne* Alertas::listenerPropio(
    std::function<bool(engine::Touch*, engine::Event*)> alTocar) {
    // Makes a listener for buttons that listenerAlerta does not serve. With swallowing on, the
    // handler's result decides who else sees the touch: true keeps it from the listeners below,
    // false lets it go on to them.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = std::move(alTocar);
    return listener;
}

// Asks the player to rate the game, with three answers that share one listener. The button
// references set here are what onTouchPuntuar compares the touched node with, so a new button
// needs both a reference and a branch there.
void Alertas::mostrarAlertaPuntuar() {
    if (hayPopup) return;
    engine::Layer* capa = prepararPopup(CapasPopup::ALPHA_OPACO, false);
    auto* listener = listenerPropio([this](engine::Touch* t, engine::Event* e) { return onTouchPuntuar(t, e); });

    EtiquetasPopup::imagen(capa, "pop_ventana.png", Vec2(240, 400));
    EtiquetasPopup::poner(
        capa, EtiquetasPopup::textoConSombra(EtiquetasPopup::traducir("puntuar"), EtiquetasPopup::FUENTE, 40),
        Vec2(240, 675));
    EtiquetasPopup::poner(capa,
                          EtiquetasPopup::texto(EtiquetasPopup::traducir("puntuar_juego"), EtiquetasPopup::FUENTE, 26,
                                                Size(400, 300), Color4B::BLACK),
                          Vec2(240, 430));
    // Five stars, 70 apart and centred on 240.
    for (float x : {100.0f, 170.0f, 240.0f, 310.0f, 380.0f})
        EtiquetasPopup::imagen(capa, "ico_estrella.png", Vec2(x, 370));
    btSiPregunta = ponerBoton(capa, "bt_verde.png", "puntuar", Vec2(135, 280), listener, 30);
    btNoPregunta = ponerBoton(capa, "bt_rojo.png", "no_quiero", Vec2(345, 280), listener, 30);
    btLuegoPregunta = ponerBoton(capa, "bt_azul.png", "mas_tarde", Vec2(visibleSize.width / 2, 200), listener, 30);
    mostrarPopup(false);
}

// Turns the touched button into an analytics text and a stored value, then closes the prompt. The
// touch is claimed once it hits one of the three buttons, even if the prompt is already closing.
bool Alertas::onTouchPuntuar(engine::Touch* touch, engine::Event* event) {
    engine::Node* boton = event ? event->getCurrentTarget() : nullptr;
    if (!dentro(touch, boton)) return false;
    const char* analitica = nullptr;
    // Yes and no both store -1; the later button replaces it with 30.
    int valor = -1;
    if (boton == btSiPregunta.get()) {
        analitica = "PUNTUAR APP SI";
    } else if (boton == btNoPregunta.get()) {
        analitica = "PUNTUAR APP NO";
    } else if (boton == btLuegoPregunta.get()) {
        analitica = "PUNTUAR APP MAS TARDE";
        valor = 30;
    } else {
        return false;
    }
    // The prompt acts once: a second touch while it closes changes nothing more.
    if (cierreEnCurso) return true;
    Utilidades::trackGoogleAnalytics(analitica);
    // Stored before the prompt closes and before the market page can take the player out of the
    // game.
    BDLocal::setIntForKey(kPuntuarApp, valor);
    // The popup result is the same for all three answers, so the choice itself is known from the
    // stored value and not from the result.
    cerrarAlerta(RESULTADO_CANCELAR);
    // The yes button is compared again after cerrarAlerta, so btSiPregunta has to keep its node
    // until this line. Clearing it inside cerrarAlerta would stop the market page from opening.
    if (boton == btSiPregunta.get()) engine::Application::getInstance().openURL(Constantes::URL_MARKET_ANDROID.get());
    return true;
}

// Offers an update at most once for a given version number. The popup check comes first, so a
// version is not marked as offered when another popup keeps the prompt from showing.
void Alertas::mostrarAlertaActualizar(int version) {
    if (hayPopup) return;
    // With 12 stored, a call with 12 or less shows nothing, while a call with 13 stores 13 and
    // shows the prompt.
    if (BDLocal::getIntForKey(kActualizarApp) >= version) return;
    // Written when the prompt is shown and not when it is answered, so leaving without an answer
    // also counts as having been asked.
    BDLocal::setIntForKey(kActualizarApp, version);
    engine::Layer* capa = prepararPopup(CapasPopup::ALPHA_OPACO, false);
    auto* listener = listenerPropio([this](engine::Touch* t, engine::Event* e) { return onTouchActualizar(t, e); });

    EtiquetasPopup::imagen(capa, "pop_ventana.png", Vec2(240, 400));
    EtiquetasPopup::poner(
        capa, EtiquetasPopup::textoConSombra(EtiquetasPopup::traducir("actualizar"), EtiquetasPopup::FUENTE, 40),
        Vec2(240, 675));
    EtiquetasPopup::poner(capa,
                          EtiquetasPopup::texto(EtiquetasPopup::traducir("txt_actualizar"), EtiquetasPopup::FUENTE, 26,
                                                Size(400, 300), Color4B::BLACK),
                          Vec2(240, 190));
    EtiquetasPopup::imagen(capa, "alerta_ganar_partida.png", Vec2(240, 500));
    btSiPregunta = ponerBoton(capa, "bt_verde.png", "aceptar", Vec2(135, 190), listener);
    btNoPregunta = ponerBoton(capa, "bt_rojo.png", "cancelar", Vec2(345, 190), listener);
    mostrarPopup(false);
}

// Both answers are logged and close the prompt; accepting also opens the market page.
bool Alertas::onTouchActualizar(engine::Touch* touch, engine::Event* event) {
    engine::Node* boton = event ? event->getCurrentTarget() : nullptr;
    if (!dentro(touch, boton)) return false;
    // The answer is kept in a local before closing, so the later steps do not depend on the button
    // references.
    bool si = boton == btSiPregunta.get();
    if (!si && boton != btNoPregunta.get()) return false;
    if (cierreEnCurso) return true;
    Utilidades::trackGoogleAnalytics(si ? "ACTUALIZAR APP SI" : "ACTUALIZAR APP NO");
    // Accepting the update writes the same value to the rating entry as a yes or no in the rating
    // prompt.
    if (si) BDLocal::setIntForKey(kPuntuarApp, -1);
    cerrarAlerta(RESULTADO_CANCELAR);
    // The prompt is closed first, so it is already on its way out when the player comes back from
    // the market page.
    if (si) engine::Application::getInstance().openURL(Constantes::URL_MARKET_ANDROID.get());
    return true;
}

// ---- connection lost

void Alertas::mostrarAlertaConexion(const char* texto) {
    // Shows the notice without a button of its own, so closing it is up to the code that finds it.
    if (hayPopup) return;
    engine::Layer* capa = prepararPopup(CapasPopup::ALPHA_ALERTA, true);
    // The waiting popup carries the same tag on its background. It can be set here because
    // prepararPopup has already filled fondoAlerta.
    fondoAlerta->setTag(TAG_ALERTA_ESPERA);

    EtiquetasPopup::imagen(capa, "popup_web.png", Vec2(240, 400));
    EtiquetasPopup::imagen(capa, "alerta_sin_conexion.png", Vec2(240, 480));
    EtiquetasPopup::poner(
        capa, EtiquetasPopup::textoConSombra(EtiquetasPopup::traducir("atencion"), EtiquetasPopup::FUENTE, 42),
        Vec2(240, 630));
    EtiquetasPopup::poner(capa,
                          EtiquetasPopup::texto(EtiquetasPopup::traducir(texto), EtiquetasPopup::FUENTE, 26,
                                                Size(420, 300), Color4B::BLACK),
                          Vec2(240, 170));
    mostrarPopup(true);
}

// ---- real-time waiting popup

void Alertas::mostrarAlertaLobby(std::string nombre, std::string idFB) {
    // Does not look at hayPopup, other than to log it, and raises hayPopupLobby instead, so the
    // wait can start while a common popup is up.
    engine::log("mostrarAlertaLobby %d %s %s", hayPopup ? 1 : 0, nombre.c_str(), idFB.c_str());
    hayPopupLobby = true;
    visibleSize = engine::Director::getInstance().getVisibleSize();
    auto [fondo, capa] = CapasPopup::crear(CapasPopup::ALPHA_ESPERA, visibleSize);
    fondo->setTag(TAG_ALERTA_ESPERA);
    engine::Sprite* cancelar = ponerContenidoEspera(capa, nombre, idFB);

    addChild(fondo, Z_ALERTA);
    // The handler needs the very overlay its button belongs to, and fondoAlerta is not it. The
    // weak reference yields null once that overlay has gone, which onTouchLobby tests for.
    engine::WeakRef<engine::LayerColor> overlay(fondo);
    auto* listener = listenerPropio(
        [this, overlay](engine::Touch* t, engine::Event* e) { return onTouchLobby(t, e, overlay.get()); });
    engine::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(listener, cancelar);
    // The layer starts transparent because the fade raises the opacity from there; otherwise the
    // content would show at full strength for a moment before fading in.
    capa->setOpacity(0);
    capa->runAction(engine::FadeIn::create(CapasPopup::DURACION_ENTRADA));
}

// Fills the waiting popup and returns the cancel button, since the caller needs it to attach the
// listener that knows the overlay.
engine::Sprite* Alertas::ponerContenidoEspera(engine::Layer* capa, const std::string& nombre, const std::string& idFB) {
    EtiquetasPopup::imagen(capa, "popup_web.png", Vec2(240, 400));
    EtiquetasPopup::poner(capa,
                          conSombra(EtiquetasPopup::texto(EtiquetasPopup::traducir("esperando_contrincante"),
                                                          EtiquetasPopup::FUENTE, 36, Size(420, 100), Color4B::WHITE)),
                          Vec2(240, 605));
    EtiquetasPopup::poner(capa,
                          EtiquetasPopup::texto(EtiquetasPopup::traducir("nueva_partida"), EtiquetasPopup::FUENTE, 36,
                                                Size(420, 100), Color4B::BLACK),
                          Vec2(240, 525));
    // The player comes from the local store and goes on the left, the opponent comes from the
    // arguments and goes on the right. Both are 140 from the centre at 240, where the turning
    // indicator is placed.
    AvatarJugador::poner(capa, BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_FB),
                         BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO), Vec2(100, 400),
                         "fondo_avatar_fb_partida");
    AvatarJugador::poner(capa, idFB, nombre, Vec2(380, 400), "fondo_avatar_fb_partida");
    engine::Sprite* cancelar = EtiquetasPopup::imagen(capa, "bt_verde.png", Vec2(240, 200));
    EtiquetasPopup::poner(
        capa, EtiquetasPopup::textoConSombra(EtiquetasPopup::traducir("cancelar"), EtiquetasPopup::FUENTE, 32),
        Vec2(240, 208));
    EtiquetasPopup::girar(EtiquetasPopup::imagen(capa, "cargando.png", Vec2(240, 400)));
    return cancelar;
}

// Cancels the search for an opponent. The touch is refused while something else has the screen:
// the loading indicator, the report question or a popup drawn above this overlay.
bool Alertas::onTouchLobby(engine::Touch* touch, engine::Event* event, engine::LayerColor* overlay) {
    engine::log("listenerLobby hayPopup %s hayCargando %s", hayPopup ? "SI" : "NO", hayCargando ? "SI" : "NO");
    if (hayCargando || hayPopupMeMolesta) return false;
    // The buttons of a popup drawn over this one never claim their touches: a touch meant for
    // them must not cancel the search below too.
    if (hayAlertaEncimaDe(overlay)) return false;
    engine::Node* boton = event ? event->getCurrentTarget() : nullptr;
    // Tests the overlay as well, because the weak reference may have emptied and the closing
    // actions below run on it.
    if (!dentro(touch, boton) || !overlay) return false;
    // The flag falls at once, although the overlay stays for the closing delay.
    hayPopupLobby = false;
    // The order matters: the delay comes first, the cancellation runs while the overlay still
    // exists, and the removal is last because it takes away the node that runs the sequence.
    overlay->runAction(engine::Sequence::create({engine::DelayTime::create(CapasPopup::ESPERA_CIERRE),
                                                 engine::CallFunc::create([this] { onCancelPartidaTR(); }),
                                                 engine::RemoveSelf::create()}));
    return true;
}

// ---- how to play

void Alertas::mostrarAlertaAyudaComoJugar() {
    // The help is marked as shown after this check, so a call that another popup turns away does
    // not count as having shown it.
    if (hayPopup) return;
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_AYUDA_MOSTRADA);
    listenerTocarBt();
    engine::Layer* capa = prepararPopup(CapasPopup::ALPHA_ALERTA, true);

    EtiquetasPopup::imagen(capa, "pop_ventana.png", Vec2(240, 400));
    EtiquetasPopup::poner(capa,
                          conSombra(EtiquetasPopup::texto(EtiquetasPopup::traducir("modo_juego"),
                                                          EtiquetasPopup::FUENTE, 36, Size(420, 100), Color4B::WHITE)),
                          Vec2(240, 645));
    // One line of text: the key to translate, its font and size, and its height on the screen.
    struct Fila {
        const char* clave;
        const char* fuente;
        float tamano;
        float y;
    };
    // Two sections of heading and text, with the text 40 below its heading: 470 and 430 for real
    // time, 250 and 210 for turns.
    for (const Fila& fila : {Fila{"tiempo_real", EtiquetasPopup::FUENTE_NEGRITA, 28, 470},
                             Fila{"tiempo_real_txt", EtiquetasPopup::FUENTE, 26, 430},
                             Fila{"turnos", EtiquetasPopup::FUENTE_NEGRITA, 28, 250},
                             Fila{"turnos_txt", EtiquetasPopup::FUENTE, 26, 210}}) {
        EtiquetasPopup::poner(capa,
                              EtiquetasPopup::texto(EtiquetasPopup::traducir(fila.clave), fila.fuente, fila.tamano,
                                                    Size(390, 300), Color4B::BLACK, TextHAlignment::LEFT),
                              Vec2(240, fila.y));
    }
    btPrincipal = ponerBoton(capa, "bt_verde.png", "aceptar", Vec2(240, 150), listenerAlerta);
    mostrarPopup(true);
}

// ---- share notice

void Alertas::mostrarAlertaCompartirCorrecto(engine::Layer* capaDestino) {
    // A brief notice placed on the given layer, without touching hayPopup or fondoAlerta, so it
    // does not block or close a common popup. A null layer means there is nowhere to show it.
    if (!capaDestino) return;
    visibleSize = engine::Director::getInstance().getVisibleSize();
    auto [fondo, capa] = CapasPopup::crear(CapasPopup::ALPHA_OPACO, visibleSize);
    EtiquetasPopup::imagen(capa, "alerta_nueva_partida.png", Vec2(visibleSize.width / 2, 520));
    EtiquetasPopup::poner(capa,
                          EtiquetasPopup::texto(EtiquetasPopup::traducir("COMPARTIR_JUEGO_CORRECTO"),
                                                EtiquetasPopup::FUENTE, 26, Size(420, 300), Color4B::WHITE),
                          Vec2(240, 140));
    capaDestino->addChild(fondo, Z_ALERTA);
    // Content and background each run their own timer of 1.8 seconds and remove themselves. The
    // two times have to stay equal for them to leave together.
    capa->runAction(engine::Sequence::create({engine::DelayTime::create(1.8f), engine::RemoveSelf::create()}));
    fondo->runAction(engine::Sequence::create({engine::DelayTime::create(1.8f), engine::RemoveSelf::create()}));
}
