/*
 * Shows eight stored bools as check boxes and flips one at each accepted touch. A single pass over
 * kOpciones makes the picture, the caption and the touch action of each row; the action writes the
 * store first, then changes the picture and, for a notification option, sends the new value to the
 * Java side. The actions read the store again at touch time, so the rows under the master switch
 * obey its current value and not the one at build time. Those rows stay in place when
 * notifications are off and are only faded out.
 */
#include "accounts/PantallaAjustesJuego.h"

#include <memory>
#include <string_view>
#include <vector>

#include "accounts/FormularioCuenta.h"
#include "accounts/PantallaAjustes.h"
#include "core/bridge/JavaBridge.h"
#include "core/store/BDLocal.h"
#include "frame/CabeceraPantalla.h"
#include "frame/CreacionPantalla.h"
#include "frame/EtiquetasPopup.h"
#include "frame/TeclaAtras.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/actions/Fade.h"
#include "platform/engine/base/Value.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr const char* kCasillaSi = "bt_check_on.png";
constexpr const char* kCasillaNo = "bt_check_off.png";
// Marks the fades of this screen, so that a new one can stop the one before it without touching a
// node's other actions.
constexpr int kTagFundido = 5109;

// One check box of the screen, top to bottom.
struct Opcion {
    // The text key of the caption; clave below is the key of the stored bool.
    const char* rotulo;
    const char* clave;
    // The bridge message of a change and the member of its map; null for the game options.
    const char* mensaje;
    const char* miembro;
    Vec2 casilla;
    Vec2 posicionRotulo;
    // The caption's box: none for the rows under the master switch.
    bool conCaja;
    // A row under the master switch.
    bool dependiente;
};

// The rows are built in this order, which is also their order by y from top to bottom. The gap
// between y 510 and y 380 leaves room for the tone button at 450, which init adds itself.
const Opcion kOpciones[] = {
    {"sonido_juego", BDLocal::BD_LOCAL_SONIDO, nullptr, nullptr, {45, 665}, {260, 660}, true, false},
    {"ocultar_chat", BDLocal::BD_LOCAL_OCULTAR_CHAT, nullptr, nullptr, {45, 615}, {260, 610}, true, false},
    {"recibir_notificaciones",
     BDLocal::BD_LOCAL_RECIBIR_NOTIS,
     "grabarPrefsNotis",
     "notis",
     {45, 560},
     {260, 560},
     true,
     false},
    {"sonido_notificacion",
     BDLocal::BD_LOCAL_NOTIS_SONIDO,
     "grabarPrefsSonido",
     "sonido",
     {70, 510},
     {220, 510},
     false,
     true},
    {"vibr_notificacion",
     BDLocal::BD_LOCAL_NOTIS_VIBRACION,
     "grabarPrefsVibracion",
     "vibracion",
     {70, 380},
     {235, 380},
     false,
     true},
    {"luz_notificacion",
     BDLocal::BD_LOCAL_NOTIS_LUMINOSO,
     "grabarPrefsLuminoso",
     "luminoso",
     {70, 330},
     {204, 330},
     false,
     true},
    {"agru_notificacion",
     BDLocal::BD_LOCAL_NOTIS_AGRUPAR,
     "grabarPrefsAgrupar",
     "agrupar",
     {70, 280},
     {204, 280},
     false,
     true},
    {"aviso_notificacion_campana",
     BDLocal::BD_LOCAL_NOTIS_CAMPANA,
     "grabarPrefsCampana",
     "campana",
     {70, 230},
     {266, 230},
     false,
     true},
};

bool notificacionesActivas() {
    return BDLocal::getBoolForKey(BDLocal::BD_LOCAL_RECIBIR_NOTIS);
}

// Writes the opposite of the stored value and gives the new one.
bool alternar(const char* clave) {
    const bool nuevo = !BDLocal::getBoolForKey(clave);
    if (nuevo) {
        BDLocal::setTrueForKey(clave);
    } else {
        BDLocal::setFalseForKey(clave);
    }
    return nuevo;
}

// The value travels as text: switching the vibration off sends grabarPrefsVibracion with vibracion
// = "0".
void mandar(const char* mensaje, const char* miembro, bool valor) {
    JavaBridge::send(mensaje, engine::ValueMap{{miembro, engine::Value(valor ? "1" : "0")}});
}

}  // namespace

PantallaAjustesJuego::PantallaAjustesJuego() : toques_([this] { return hayCargando || hayPopup; }, true) {}

engine::Scene* PantallaAjustesJuego::createScene() {
    return CreacionPantalla::escena(create());
}

PantallaAjustesJuego* PantallaAjustesJuego::create() {
    return CreacionPantalla::crear<PantallaAjustesJuego>();
}

bool PantallaAjustesJuego::init() {
    visibleSize = engine::Director::getInstance().getVisibleSize();
    auto irAAjustes = [] { engine::Director::getInstance().replaceScene(PantallaAjustes::createScene()); };
    TeclaAtras::alSoltar(this, irAAjustes);

    engine::Sprite* volver = CabeceraPantalla::poner(this, "juego");
    FormularioCuenta::panel(this);
    toques_.anadir(volver, irAAjustes);

    // The nodes of the rows under the master switch, which fade with it.
    auto dependientes = std::make_shared<std::vector<engine::WeakRef<engine::Node>>>();
    const bool activas = notificacionesActivas();
    // Enters a node in the shared list and, when notifications are off at build time, hides it at
    // once without a fade. The master switch's action is made in the third pass, before any of
    // these nodes exists; it holds the list by shared pointer and so sees all twelve at touch
    // time: two for each of the five rows and two for the tone button.
    auto ponerDependiente = [&](engine::Node* nodo) {
        dependientes->emplace_back(nodo);
        if (!activas) nodo->setOpacity(0);
    };

    for (const Opcion& opcion : kOpciones) {
        engine::Sprite* casilla = EtiquetasPopup::imagen(
            this, BDLocal::getBoolForKey(opcion.clave) ? kCasillaSi : kCasillaNo, opcion.casilla);
        engine::Label* rotulo = FormularioCuenta::rotulo(this, opcion.rotulo, opcion.posicionRotulo, 28,
                                                         opcion.conCaja ? Size(350, 50) : Size::ZERO);
        if (opcion.dependiente) {
            ponerDependiente(casilla);
            ponerDependiente(rotulo);
        }
        // string_view compares the characters, where == on two const char* would compare
        // addresses.
        const bool esInterruptor = std::string_view(opcion.clave) == BDLocal::BD_LOCAL_RECIBIR_NOTIS;
        toques_.anadir(casilla, [opcion, casilla, esInterruptor, dependientes] {
            // Opacity 0 does not take a row's touch action away, so the switch is asked here
            // before anything is changed.
            if (opcion.dependiente && !notificacionesActivas()) return;
            const bool valor = alternar(opcion.clave);
            casilla->setTexture(valor ? kCasillaSi : kCasillaNo);
            if (esInterruptor) {
                for (const auto& referencia : *dependientes) {
                    engine::Node* nodo = referencia.get();
                    if (!nodo) continue;
                    // A second touch within the 0.2 s would otherwise leave a fade-in and a
                    // fade-out running together on the same node.
                    nodo->stopActionByTag(kTagFundido);
                    // The cast gives both branches of the conditional one type; the two fade
                    // pointers do not convert to each other.
                    engine::Action* fundido =
                        valor ? static_cast<engine::Action*>(engine::FadeIn::create(kDuracionFundido))
                              : engine::FadeOut::create(kDuracionFundido);
                    fundido->setTag(kTagFundido);
                    nodo->runAction(fundido);
                }
            }
            // The sound and chat options have no message, so their change stays in the store.
            if (opcion.mensaje) mandar(opcion.mensaje, opcion.miembro, valor);
        });
        // The tone button sits between the sound and the vibration rows.
        if (std::string_view(opcion.clave) == BDLocal::BD_LOCAL_NOTIS_SONIDO) {
            engine::Sprite* tono = EtiquetasPopup::imagen(this, "bt_verde.png", Vec2(190, 450));
            engine::Label* textoTono = FormularioCuenta::rotulo(this, "tono_notificacion", Vec2(190, 455), 28,
                                                                Size::ZERO, engine::TextHAlignment::LEFT,
                                                                engine::TextVAlignment::TOP, engine::Color4B::WHITE);
            ponerDependiente(tono);
            ponerDependiente(textoTono);
            toques_.anadir(tono, [] {
                if (notificacionesActivas()) JavaBridge::send("seleccionarTono", engine::Value::Null);
            });
        }
    }
    return true;
}
