/*
 * Starts the game and handles its moves to and from the background. Launching prepares the view,
 * the resource folders and the stored defaults, then registers the screens that lower layers must
 * open without knowing their classes, and runs the splash scene last. Coming back to the
 * foreground restarts the director and then tells the current screen, which it finds by the tags
 * of the scene and its child.
 */
#include "core/app/Aplicacion.h"

#include "accounts/PantallaEntrada.h"
#include "accounts/PantallaNuevaPartidaAmigosFB.h"
#include "core/app/PantallaSplash.h"
#include "core/config/Constantes.h"
#include "core/store/BDLocal.h"
#include "frame/Alertas.h"
#include "frame/PantallaBase.h"
#include "frame/RutaNotificacion.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/GLView.h"
#include "platform/engine/scene/Scene.h"
#include "play/boards/PantallaTableroBase.h"
#include "play/rounds/PantallaPartida.h"

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<std::string>& Aplicacion::ordenBusqueda() {
    static const std::vector<std::string> carpetas = {"img", "img/letras", "img/letras_avatar", "fonts"};
    return carpetas;
}

// These attributes have to be set before a GLView is created, because they describe the context it
// asks for: 8 bits for each colour channel and alpha, 24 for depth, 8 for stencil, no
// multisampling.
void Aplicacion::initGLContextAttrs() {
    engine::GLContextAttrs atributos;
    atributos.redBits = 8;
    atributos.greenBits = 8;
    atributos.blueBits = 8;
    atributos.alphaBits = 8;
    atributos.depthBits = 24;
    atributos.stencilBits = 8;
    atributos.multisamplingCount = 0;
    engine::GLView::setGLContextAttrs(atributos);
}

bool Aplicacion::applicationDidFinishLaunching() {
    auto& director = engine::Director::getInstance();
    engine::GLView* vista = director.getOpenGLView();
    // A view that the platform has already made is kept with its own frame size; only one created
    // here gets the design size.
    if (!vista) {
        vista = engine::GLView::create("Torvi");
        director.setOpenGLView(vista);
        vista->setFrameSize(ANCHO_DISENO, ALTO_DISENO);
    }
    director.setContentScaleFactor(1.0f);
    // EXACT_FIT stretches the design area over the whole frame, so fixed coordinates reach every
    // edge, but shapes are distorted when the proportions differ.
    vista->setDesignResolutionSize(ANCHO_DISENO, ALTO_DISENO, engine::ResolutionPolicy::EXACT_FIT);
    engine::FileUtils::getInstance().setSearchResolutionsOrder(ordenBusqueda());

    // Defaults are written only while the flag is false, so later launches do not overwrite the
    // player's stored values. This comes before the first scene.
    if (!BDLocal::getBoolForKey(BDLocal::BD_LOCAL_VALORES_INICIALES)) BDLocal::escribirValoresIniciales(true);

    // The frame opens these screens, which stand above it.
    RutaNotificacion::instalar([](const std::string& idPartida) { return PantallaPartida::createScene(idPartida); },
                               [] { return PantallaPrincipal::createScene(0, nullptr); });
    // Registered before any scene runs, so no screen can ask for this one before its factory
    // exists.
    Alertas::instalarPantallaAmigosFB([] { return PantallaNuevaPartidaAmigosFB::createScene(); });

    director.runWithScene(PantallaSplash::scene());
    return true;
}

void Aplicacion::applicationDidEnterBackground() {
    auto& director = engine::Director::getInstance();
    director.stopAnimation();
    director.pause();
}

void Aplicacion::applicationWillEnterForeground() {
    engine::log("ForeGround");
    auto& director = engine::Director::getInstance();
    director.resume();
    director.startAnimation();

    // An id below 1 means no account is stored, and then there is nothing to ask for. The director
    // has already been resumed, so returning early does not leave the game paused.
    if (BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO) < 1 || Constantes::LOGANDO_FB) return;
    engine::Scene* escena = director.getRunningScene();
    if (!escena) return;
    // This may be null, as on the screens without a tag. A dynamic_cast of null gives null, so
    // both branches below then do nothing.
    engine::Node* pantalla = escena->getChildByTag(PantallaBase::TAG_PANTALLA);
    if (escena->getTag() == PantallaBase::TAG_ESCENA_TABLERO) {
        if (auto* tablero = dynamic_cast<PantallaTableroBase*>(pantalla)) {
            engine::log("Es tablero");
            tablero->mandarDatosTrampas();
        }
        // Leaves even when the cast failed, so a board scene never goes on to the notification
        // check.
        return;
    }
    engine::log("No Es tablero");
    if (auto* base = dynamic_cast<PantallaBase*>(pantalla)) {
        engine::log("mira notificacion");
        base->mirarNotificacion(escena);
    }
}
