/*
 * Draws the menu from top to bottom at heights counted from one base value, each block registering
 * its touches in toques_ as it is drawn. construir settles the mode first, because the mode row
 * decides the base of what lies below and partidaAleatoria needs a mode to act on. Taps on a flag
 * or a mode box change the picture and the stored value together. The option rows then leave for
 * another screen, except the random one, which reads the language back from BDLocal and the mode
 * from modoNuevaPartida.
 */
#include "accounts/PantallaNuevaPartida.h"

#include "accounts/FormularioCuenta.h"
#include "accounts/PantallaNuevaPartidaAmigos.h"
#include "accounts/PantallaNuevaPartidaAmigosBrelquist.h"
#include "accounts/PantallaNuevaPartidaAmigosFB.h"
#include "accounts/PantallaNuevaPartidaBuscarUsu.h"
#include "core/config/Constantes.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "frame/CabeceraPantalla.h"
#include "frame/CreacionPantalla.h"
#include "frame/EtiquetasPopup.h"
#include "frame/TeclaAtras.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Application.h"
#include "platform/engine/scene/Director.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr const char* kCasillaSi = "bt_check_on.png";
constexpr const char* kCasillaNo = "bt_check_off.png";
// Opacities of the flags: the three stay visible and tappable, and the chosen one stands out by
// being fully opaque.
constexpr std::uint8_t kMarcada = 255;
constexpr std::uint8_t kSinMarcar = 100;
// The kind of main screen that starts a random real-time search.
constexpr int kPartidaAleatoria = 1;

void irA(engine::Scene* escena) {
    engine::Director::getInstance().replaceScene(escena);
}

// Type 0 with no record opens the main screen without a search, unlike the kPartidaAleatoria call
// in partidaAleatoria, which hands over a record with the language.
void aPrincipal() {
    irA(PantallaPrincipal::createScene(0, nullptr));
}

// A caption of the menu: black, size 28, left and top in its box (no box: sized to the text).
engine::Label* rotulo(engine::Node* padre, const char* clave, const Vec2& posicion, const Size& caja) {
    return FormularioCuenta::rotulo(padre, clave, posicion, 28, caja);
}

// A "sec.png" section of the menu, squeezed or stretched in height.
engine::Sprite* seccion(engine::Node* padre, const Vec2& posicion, float escalaY) {
    engine::Sprite* sec = EtiquetasPopup::imagen(padre, "sec.png", posicion);
    sec->setScaleY(escalaY);
    return sec;
}

}  // namespace

PantallaNuevaPartida::PantallaNuevaPartida() : rival_(this) {}

engine::Scene* PantallaNuevaPartida::createScene() {
    return CreacionPantalla::escena(create());
}

PantallaNuevaPartida* PantallaNuevaPartida::create() {
    return CreacionPantalla::crear<PantallaNuevaPartida>();
}

bool PantallaNuevaPartida::init() {
    visibleSize = engine::Director::getInstance().getVisibleSize();
    TeclaAtras::instalar(this, TeclaAtras::Modo::CERRAR_POPUP, aPrincipal);
    construir();
    return true;
}

void PantallaNuevaPartida::construir() {
    engine::Sprite* volver = CabeceraPantalla::poner(this, "nueva_partida", 36);
    toques_.anadir(volver, aPrincipal);

    // When the choice is not offered, only the member modoNuevaPartida is set. The stored
    // BD_LOCAL_JUEGO_TURNOS keeps the player's earlier choice, and the two box pointers stay null,
    // which is harmless as elegirModo is reached only through touches that ponerModos registers.
    const bool conModos = Constantes::tiempoReal;
    if (conModos) {
        ponerModos();
    } else {
        // Without the choice every game is turn-based, so the random row has a road to take.
        modoNuevaPartida = MODO_TURNOS;
    }
    // With the mode row the base is 590, so the flags stand at 550 and the first option at 450;
    // without it the base is 660 and they move up to 620 and 520.
    const float base = alturaBase(conModos);
    ponerIdiomas(base);
    ponerOpciones(base);
}

void PantallaNuevaPartida::ponerModos() {
    seccion(this, Vec2(240, 660), 0.8f);
    // The stored flag alone decides both boxes, which are drawn as opposites, so one is ticked and
    // the other is not. The same value then sets modoNuevaPartida, so that a random game started
    // without touching a box follows what the boxes show.
    const bool turnos = BDLocal::getBoolForKey(BDLocal::BD_LOCAL_JUEGO_TURNOS);
    rotulo(this, "turnos", Vec2(480, 655), Size(350, 50));
    casillaTurnos_ = EtiquetasPopup::imagen(this, turnos ? kCasillaSi : kCasillaNo, Vec2(280, 660));
    rotulo(this, "tiempo_real", Vec2(250, 655), Size(350, 50));
    casillaTiempoReal_ = EtiquetasPopup::imagen(this, turnos ? kCasillaNo : kCasillaSi, Vec2(45, 660));
    modoNuevaPartida = turnos ? MODO_TURNOS : MODO_TIEMPO_REAL;
    toques_.anadir(casillaTurnos_, [this] { elegirModo(MODO_TURNOS); });
    toques_.anadir(casillaTiempoReal_, [this] { elegirModo(MODO_TIEMPO_REAL); });
}

void PantallaNuevaPartida::ponerIdiomas(float base) {
    seccion(this, Vec2(240, base - 30), 1.4f);
    rotulo(this, "espanol", Vec2(100, base + 20), Size::ZERO);
    rotulo(this, "ingles", Vec2(240, base + 20), Size::ZERO);
    rotulo(this, "holandes", Vec2(380, base + 20), Size::ZERO);
    banderaEs_ = EtiquetasPopup::imagen(this, "bt_esp_on.png", Vec2(100, base - 40));
    banderaEn_ = EtiquetasPopup::imagen(this, "bt_eng_on.png", Vec2(240, base - 40));
    banderaNl_ = EtiquetasPopup::imagen(this, "bt_nl_on.png", Vec2(380, base - 40));

    std::string idioma = BDLocal::getStringForKey(BDLocal::IDIOMA_PANEL);
    if (idioma.empty()) {
        // A first visit takes the device's language: Spanish, or else English.
        idioma = engine::Application::getInstance().getCurrentLanguage() == "es" ? "es" : "en";
        // Stored even though nothing was tapped: partidaAleatoria takes the language from this key
        // and not from the flags, so without this line a first random game would go out with an
        // empty language.
        BDLocal::setStringForKey(BDLocal::IDIOMA_PANEL, idioma);
    }
    // Any other stored text marks English and stays stored until a flag is tapped.
    marcarIdioma(idioma);

    toques_.anadir(banderaEs_, [this] { elegirIdioma("es"); });
    toques_.anadir(banderaEn_, [this] { elegirIdioma("en"); });
    toques_.anadir(banderaNl_, [this] { elegirIdioma("nl"); });
}

void PantallaNuevaPartida::ponerOpciones(float base) {
    const bool conBrelquist = BDLocal::getBoolForKey(BDLocal::BD_LOCAL_MOSTRAR_AMIGOS_BRELQUIST);
    // The search row, the random row and the foot hang from s, which drops by 80, one row, when
    // the optional row is shown. With base 590 the search row is at 290 without it and at 210 with
    // it, the random row at 210 or 130, and the foot at 170 or 90.
    const float s = conBrelquist ? base - 380 : base - 300;
    struct Opcion {
        bool mostrar;
        float y;
        const char* icono;
        const char* clave;
        ToquesPantalla::Accion accion;
    };
    // The order of the table is the order on screen. When the optional row is hidden, its height
    // equals that of the search row (both base - 300), so it is the mostrar test in the loop that
    // keeps the two from being drawn on top of each other.
    const Opcion opciones[] = {
        {true, base - 140, "ico_ajustes_amigos.png", "amigos",
         [] { irA(PantallaNuevaPartidaAmigos::createScene(true, 0)); }},
        {true, base - 220, "ico_fb.png", "amigos_fb", [] { irA(PantallaNuevaPartidaAmigosFB::createScene()); }},
        {conBrelquist, base - 300, "ico_brelquist_menu.png", "amigos_ostrelmia",
         [] { irA(PantallaNuevaPartidaAmigosBrelquist::createScene()); }},
        {true, s, "ico_buscar.png", "buscar_opo",
         [] { irA(PantallaNuevaPartidaBuscarUsu::createScene(true, true, 0)); }},
        {true, s - 80, "bt_aleatorio.png", "aleatorio", [this] { partidaAleatoria(); }},
    };
    for (const Opcion& opcion : opciones) {
        if (!opcion.mostrar) continue;
        engine::Sprite* sec = seccion(this, Vec2(240, opcion.y), 0.8f);
        EtiquetasPopup::imagen(this, opcion.icono, Vec2(55, opcion.y + 5));
        rotulo(this, opcion.clave, Vec2(270, opcion.y), Size(300, 50));
        // The whole section strip takes the touch, not just the icon or the caption drawn over it.
        toques_.anadir(sec, opcion.accion);
    }
    EtiquetasPopup::imagen(this, "pie.png", Vec2(240, s - 120));
}

// Only changes the look, so that ponerIdiomas can show the stored language without writing it
// again. The English test is the negation of the other two, so exactly one flag is bright: for
// "nl" the opacities are 100 for Spanish, 255 for Dutch and 100 for English. The three flags must
// already exist.
void PantallaNuevaPartida::marcarIdioma(const std::string& idioma) {
    const bool es = idioma == "es";
    const bool nl = idioma == "nl";
    banderaEs_->setOpacity(es ? kMarcada : kSinMarcar);
    banderaNl_->setOpacity(nl ? kMarcada : kSinMarcar);
    banderaEn_->setOpacity(!es && !nl ? kMarcada : kSinMarcar);
}

void PantallaNuevaPartida::elegirIdioma(const char* idioma) {
    marcarIdioma(idioma);
    BDLocal::setStringForKey(BDLocal::IDIOMA_PANEL, idioma);
}

// Keeps three things in step: the pictures of both boxes, modoNuevaPartida for this visit, and the
// stored flag for later ones. A change to one of them has to be made to the others too, or the
// boxes would promise a mode that partidaAleatoria does not use. Tapping the box already ticked
// sets the same values again.
void PantallaNuevaPartida::elegirModo(int modo) {
    const bool turnos = modo == MODO_TURNOS;
    casillaTurnos_->setTexture(turnos ? kCasillaSi : kCasillaNo);
    casillaTiempoReal_->setTexture(turnos ? kCasillaNo : kCasillaSi);
    modoNuevaPartida = modo;
    if (turnos) {
        BDLocal::setTrueForKey(BDLocal::BD_LOCAL_JUEGO_TURNOS);
    } else {
        BDLocal::setFalseForKey(BDLocal::BD_LOCAL_JUEGO_TURNOS);
    }
}

// The two modes take different roads. A turn-based game is asked for from this screen, with the
// player's id, name and language in the request, and rival_ carries it on; a real-time game leaves
// at once for the main screen, which gets only the language. With any other mode, such as
// MODO_NINGUNO, the tap does nothing.
void PantallaNuevaPartida::partidaAleatoria() {
    const std::string idioma = BDLocal::getStringForKey(BDLocal::IDIOMA_PANEL);
    if (modoNuevaPartida == MODO_TURNOS) {
        Usuario peticion;
        peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
        peticion.setNombre(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO).c_str());
        peticion.setIdioma(idioma.c_str());
        peticion.setAccion(Constantes::ACCION_PARTIDA_ALEATORIA);
        rival_.pedirPartida(peticion.serialize(), true);
    } else if (modoNuevaPartida == MODO_TIEMPO_REAL) {
        engine::log("pone idioma %s", idioma.c_str());
        auto* registro = new Usuario();
        // The record passes to the autorelease pool, so this method has no reference left to
        // release; code that needs the record beyond the pool's next clearing has to retain it.
        registro->autorelease();
        registro->setIdioma(idioma.c_str());
        Utilidades::trackGoogleAnalytics("PARTIDA REAL");
        irA(PantallaPrincipal::createScene(kPartidaAleatoria, registro));
    }
}
