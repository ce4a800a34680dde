/*
 * Shows where a game kept by the server stands: the score table, whose turn it is or who won, and
 * the buttons that follow from that. It opens either on a record already in hand, drawn at once,
 * or on a game id, whose record is requested first; both roads meet in ponerDatosPartida, which a
 * refresh runs again after quitarDibujo. The screen holds a reference to its record, and the
 * button handlers that use it check for null. Scene changes go through irA, where saliendo lets
 * only the first one happen.
 */
#include "play/rounds/PantallaPartida.h"

#include <algorithm>
#include <cstdio>

#include "core/bridge/JavaBridge.h"
#include "core/config/Constantes.h"
#include "core/net/ExcepcionTexto.h"
#include "core/net/HacerPeticion.h"
#include "core/records/DatosPartida.h"
#include "core/records/Partidas.h"
#include "core/store/BDLocal.h"
#include "core/util/PublicidadAdmob.h"
#include "core/util/PublicidadCompleta.h"
#include "core/util/Sonidos.h"
#include "core/util/Utilidades.h"
#include "frame/CreacionPantalla.h"
#include "frame/EtiquetasPopup.h"
#include "frame/ToquesPantalla.h"
#include "lobby/PantallaPrincipal.h"
#include "lobby/PantallaTerminadas.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/2d/TextureCache.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/EventKeyboard.h"
#include "platform/engine/input/EventListenerKeyboard.h"
#include "platform/engine/input/EventListenerTouchOneByOne.h"
#include "platform/engine/scene/Application.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "play/boards/PantallaTablero.h"

using engine::Size;
using engine::Vec2;

namespace {

// Key of the local flag that lets the tutorial picture appear only once.
constexpr const char* kTutorialMostrado = "TUTORIAL_MOSTRADO";
constexpr int kZBoton = 1;
constexpr int kZCampana = 10;
// The two columns stand 150 to either side of x 240, the line of the flag and the play button.
constexpr float kXPropio = 90;
constexpr float kXRival = 390;
const Size kCajaPuntos(240, 50);
const Size kCajaTotal(240, 55);

// Element i of a record list, or null past its end.
const engine::Value* elemento(const engine::ValueVector& lista, int i) {
    // The pointer leads into the record's own list, so it holds only while that record lives and
    // the list is unchanged. The range is checked before the cast, which would make a negative i a
    // huge index.
    return i >= 0 && i < static_cast<int>(lista.size()) ? &lista[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

std::string PantallaPartida::marcador(int propio, int rival) {
    // Two 32-bit numbers take at most 11 characters each; with the separator's 3 and the final
    // zero that makes 26, so nothing is cut.
    char texto[32];
    std::snprintf(texto, sizeof texto, "%d - %d", propio, rival);
    return texto;
}

// ---- creation

engine::Scene* PantallaPartida::createScene(DatosPartida* partida) {
    return CreacionPantalla::escenaConFisica(create(partida));
}

engine::Scene* PantallaPartida::createScene(std::string idPartida) {
    // Only this road calls it, and before the screen is built, so the later obtenerPubliCompleta
    // calls come after it.
    BDLocal::actualizarPubliCompleta();
    return CreacionPantalla::escenaConFisica(create(std::move(idPartida)));
}

// The type of the argument, a record or an id, picks the init overload; the rest of the creation
// is the same for both.
template <class Apertura>
PantallaPartida* PantallaPartida::crear(Apertura apertura) {
    auto* pantalla = new PantallaPartida();
    pantalla->idPartida.clear();
    pantalla->accion.clear();
    PublicidadAdmob::subirPublicidadBanner();
    if (!pantalla->init(std::move(apertura))) {
        // The object is not in the autorelease pool yet, so a failed one has to be deleted by
        // hand.
        delete pantalla;
        return nullptr;
    }
    // The caller gets a screen it does not own and has to put it into a scene to keep it.
    pantalla->autorelease();
    return pantalla;
}

PantallaPartida* PantallaPartida::create(DatosPartida* partida) {
    return crear(partida);
}

PantallaPartida* PantallaPartida::create(std::string idPartida) {
    return crear(std::move(idPartida));
}

PantallaPartida::~PantallaPartida() {
    // Gives back the reference the screen holds on its record.
    setDatosPartida(nullptr);
}

// Keeps exactly one reference on the record shown. The new record is retained before the old one
// is released, so it survives even if the old one was all that kept it alive. Setting the same
// record again leaves the count alone.
void PantallaPartida::setDatosPartida(DatosPartida* nueva) {
    if (nueva == datosPartida) return;
    if (nueva) nueva->retain();
    if (datosPartida) datosPartida->release();
    datosPartida = nueva;
}

// The common start of both roads, run before anything is drawn. porNotificacion is kept because it
// changes what the back key waits for and where it leads.
void PantallaPartida::abrir(bool desdeNotificacion) {
    PantallaBase::init();
    porNotificacion = desdeNotificacion;
    tutorialVisible = false;
    esTiempoReal = false;
    dejarPulsar = true;
    reintentos = 0;
    visibleSize = engine::Director::getInstance().getVisibleSize();
    auto* teclas = engine::EventListenerKeyboard::create();
    teclas->onKeyReleased = [this](engine::EventKeyboard::KeyCode tecla, engine::Event*) {
        if (tecla == engine::EventKeyboard::KeyCode::KEY_BACK) soltarAtras();
    };
    engine::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(teclas, this);
    // The pictures of the screen left behind go.
    engine::TextureCache::getInstance().removeUnusedTextures();
}

// A null record is accepted: the id stays empty and only the common layout is drawn.
bool PantallaPartida::init(DatosPartida* partida) {
    abrir(false);
    idPartida = partida ? partida->idPartida : "";
    const int veces = BDLocal::obtenerPubliCompleta();
    engine::log("num publi %d", veces);
    // Loading starts before the ad is due. If NUM_VECES_PUBLI were 5, the ad would be loaded from
    // a count of 4 on, while ponerDatosPartida would show it from 6 on.
    if (veces > PublicidadAdmob::NUM_VECES_PUBLI - 2)
        PublicidadCompleta::cargar(partida ? partida->ordenPublicidad : "");
    // Has to precede the drawing, which reads the member and not the argument.
    setDatosPartida(partida);
    ponerDatosPartida();
    return true;
}

// True here means only that the request is on its way; the drawing is done by recibirDatosPartida.
bool PantallaPartida::init(std::string id) {
    abrir(true);
    idPartida = std::move(id);
    // Until the reply the screen shows only the indicator: no record, no buttons.
    mostrarCargando();
    mandarInfoPartida(idPartida);
    return true;
}

// ---- the game state from the server

void PantallaPartida::mandarInfoPartida(const std::string& id) {
    // Serves the opening by id, the refresh and the re-sends; their replies all land in
    // recibirDatosPartida.
    Partidas peticion;
    peticion.setIdPartida(id.c_str());
    peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    peticion.setAccion(Constantes::ACCION_INFO_PARTIDA);
    HacerPeticion::peticion(
        peticion.serialize(),
        engine::bindAlive(this, [this](engine::network::HttpClient* client, engine::network::HttpResponse* response) {
            recibirDatosPartida(client, response);
        }));
}

// The old record and drawing stay until a reply has been read without an exception, so a failed
// refresh leaves the screen as it was.
void PantallaPartida::recibirDatosPartida(engine::network::HttpClient* /*client*/,
                                          engine::network::HttpResponse* response) {
    ocultarCargando();
    // Declared outside the try because its message is shown once the retries are used up.
    Partidas respuesta;
    try {
        Utilidades::recibirDatos(response, &respuesta, true);
    } catch (const ExcepcionTexto&) {
        // With the count at 0 and a limit of 3, the first three failures send the request again
        // and the fourth shows the message.
        if (reintentos >= MAX_REINTENTOS) {
            mostrarAlerta(respuesta.getMensaje(), "", "", "");
        } else {
            ++reintentos;
            mostrarCargando();
            mandarInfoPartida(idPartida);
        }
        return;
    }
    quitarDibujo();
    DatosPartida* nueva = respuesta.getDatosListas(respuesta.getDocumento());
    setDatosPartida(nueva);
    // The reply's list hands over a reference of its own. It is released only now that the screen
    // has retained the record, which leaves the screen's reference alone.
    nueva->release();
    ponerDatosPartida();
}

void PantallaPartida::quitarDibujo() {
    // The connection-lost popup goes here too; after it the only child with the tag is the
    // waiting popup, up or in the 0.2 s of its cancel, which still has to leave the room.
    descartarAlerta();
    auto seQueda = [](const engine::Node* hijo) { return hijo->getTag() == TAG_ALERTA_ESPERA; };
    // One child at a time: the frame's overlays take their state along when they go.
    for (;;) {
        // The search starts afresh after each removal, since a removal changes the list and can
        // take other children with it; an iterator kept from before would no longer be valid.
        const auto& hijos = getChildren();
        auto resto = std::find_if_not(hijos.begin(), hijos.end(), seQueda);
        // Ends when no child is left but those with the waiting popup's tag.
        if (resto == hijos.end()) break;
        removeChild(*resto, true);
    }
    // The tutorial picture went with the drawing.
    if (tutorialVisible) {
        tutorialVisible = false;
        // mostrarTutorial set this flag by hand for a picture that is no popup, so it is cleared
        // by hand too. Left set, it would block the buttons.
        hayPopup = false;
    }
}

// ---- drawing

void PantallaPartida::ponerDatosPartida() {
    PantallaPartidaBase::ponerDatosPartida();
    // Without a record no touches are wired either; only the back key, installed by abrir, still
    // works.
    if (!datosPartida) return;
    DatosPartida& d = *datosPartida;

    // A game in play that already has a winner gets its ad from ponerEstado; without this
    // exception two would be scheduled.
    const bool conGanadorEnJuego = d.estado == Constantes::ESTADO_PARTIDA_INICIADA && d.ganador >= 1;
    if (BDLocal::obtenerPubliCompleta() > PublicidadAdmob::NUM_VECES_PUBLI && !conGanadorEnJuego) {
        engine::log("mostramos publicidad 1");
        programarPublicidadCompleta(ESPERA_PRIMERA_PUBLICIDAD);
    }

    idJugadorContrin = d.idContrincante;
    idioma = d.idioma;
    const char* bandera = idioma == "es" ? "bandera_es.jpg" : idioma == "nl" ? "bandera_nl.jpg" : "bandera_en.jpg";
    EtiquetasPopup::imagen(this, bandera, Vec2(240, 590));

    ponerAnuncio();
    ponerEtiqueta(d.nombreContrincante, 26, Vec2(380, 590));
    ponerAvatarRival(d.fbContrincante, d.nombreContrincante);
    // Comes before ponerEstado, which puts the totals added up here into its question.
    ponerTablaPuntos();
    engine::log("ESTADO PARTIDA %d datosPartida->tuturno %d", d.estado, d.tuturno);
    ponerEstado();

    engine::Sprite* refresco = Utilidades::createImgDePlist("ico_refresh_tab.png");
    refresco->setPosition(Vec2(295, 27));
    addChild(refresco, kZBoton);
    btRefresco = refresco;
    // The button is only hidden: its touch is still wired below, and the callback tests whether it
    // is visible.
    if (BDLocal::getBoolForKey(BDLocal::BD_LOCAL_OCULTAR_CHAT))
        if (engine::Sprite* chat = btChat.get()) chat->setVisible(false);
    // Last, because it wires the sprites made above: the refresh button, the play button or the
    // bell, and the round words.
    ponerToques();
}

// Shows one notice at most. A word the rival solved goes before a replaced word, and both go
// before stolen points; the two word notices appear only while the game is in play.
void PantallaPartida::ponerAnuncio() {
    DatosPartida& d = *datosPartida;
    const bool enJuego = d.estado == Constantes::ESTADO_PARTIDA_INICIADA;
    if (!d.palabraResuelta.empty() && enJuego) {
        accion = MOSTRAR_PALABRA;
        mostrarAlertaPalabra(d.palabraResuelta, d.nombreContrincante, "OUCH!!", "contrincante_resuelto_palabra", 0);
        Sonidos::sonarPanelPerdido();
    } else if (!d.palabraAntigua.empty() && enJuego) {
        accion = MOSTRAR_PALABRA;
        mostrarAlertaPalabra(d.palabraAntigua, d.nombreContrincante, "OUCH!!", "renovado_palabra", 0);
    } else if (d.hayRoboPuntos == 1) {
        mostrarAlerta("nos_han_robado_puntos", "comodin_4.png", "", "");
        // Cleared only when it has been shown, so the same record does not announce it twice.
        // While a word notice takes precedence, the mark stays set.
        d.hayRoboPuntos = 0;
    }
}

void PantallaPartida::ponerTablaPuntos() {
    const DatosPartida& d = *datosPartida;
    // A refresh runs this again on the same screen, and without the reset the new points would be
    // added to the old sums.
    totalPropio = 0;
    totalRival = 0;
    for (int i = 0; i < static_cast<int>(Y_FILAS.size()); ++i) {
        const float y = Y_FILAS[static_cast<std::size_t>(i)];
        engine::Label* propio = ponerEtiqueta("-", 40, Vec2(kXPropio, y), kCajaPuntos);
        engine::Label* rival = ponerEtiqueta("-", 40, Vec2(kXRival, y), kCajaPuntos);
        // Rows count from 0 and ronda from 1. With ronda 3, rows 0 and 1 are finished, row 2 is
        // the round in play, and a later row keeps its dash.
        if (i >= d.ronda) continue;
        // The round's points as the server wrote them; the totals take their leading integers.
        const engine::Value* puntos1 = elemento(d.puntosPartida1, i);
        const engine::Value* puntos2 = elemento(d.puntosPartida2, i);
        // An entry missing from the list leaves the dash in place and counts as 0 in the total.
        if (puntos1) propio->setString(puntos1->asString());
        if (puntos2) rival->setString(puntos2->asString());
        const int mios = puntos1 ? puntos1->asInt() : 0;
        const int suyos = puntos2 ? puntos2->asInt() : 0;
        totalPropio += mios;
        totalRival += suyos;
        // The round in play shows its points without its word or colour.
        if (i >= d.ronda - 1) continue;
        marcarMayor(propio, rival, mios, suyos);
        const engine::Value* palabra = elemento(d.palabrasPartida, i);
        ponerPalabraRonda(i, mios, suyos, palabra ? palabra->asString() : "");
    }
    engine::Label* total1 = ponerEtiqueta(std::to_string(totalPropio), 50, Vec2(kXPropio, 265), kCajaTotal);
    engine::Label* total2 = ponerEtiqueta(std::to_string(totalRival), 50, Vec2(kXRival, 265), kCajaTotal);
    marcarMayor(total1, total2, totalPropio, totalRival);
}

// Leaves the sprite in btJugar for ponerToques to wire. The text is a label of the screen, not of
// the button, so it is placed in screen coordinates, 8 above the button's centre.
engine::Sprite* PantallaPartida::ponerBotonJugar(const char* clave) {
    engine::Sprite* boton = EtiquetasPopup::imagen(this, "bt_verde.png", Vec2(240, 172));
    ponerEtiqueta(Utilidades::obtenerCadenaIdioma(clave), 36, Vec2(240, 180));
    btJugar = boton;
    return boton;
}

// Turns the state, the turn and the winner into a title, a button and a popup. In a finished game
// ganador is 0 for a draw and otherwise the winner's user id, which is compared with the own id.
void PantallaPartida::ponerEstado() {
    DatosPartida& d = *datosPartida;
    const int idPropio = BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO);
    const std::string puntos = marcador(totalPropio, totalRival);
    // Both are emptied first: each drawing makes either the play button or the bell, and the one
    // not made must not point to a sprite of the earlier drawing.
    btJugar = nullptr;
    btCampana = nullptr;

    auto titulo = [this](const char* clave) {
        ponerEtiqueta(Utilidades::obtenerCadenaIdioma(clave), 36, Vec2(240, 763));
    };
    // The finished states all ask through this helper, so a yes means a new game whichever picture
    // and title they pass.
    auto pregunta = [this](const char* imagen, const char* titulo1, const std::string& titulo2) {
        accion = PARTIDA_NUEVA;
        mostrarAlertaConfirmacion("volver_jugar", imagen, titulo1, titulo2.c_str());
    };
    switch (d.estado) {
        case Constantes::ESTADO_PARTIDA_INICIADA:
            titulo("jugando");
            // tuturno is 1 on the own turn. Otherwise there is no play button, only the text about
            // waiting and the bell.
            if (d.tuturno == 1) {
                // The text has to match what jugar does: with a winner's id it asks for a new
                // game, with -1 it goes on to the board.
                ponerBotonJugar(d.ganador >= 1 ? "revancha" : "jugar");
            } else {
                ponerEtiqueta(Utilidades::obtenerCadenaIdioma("le_toca_jugar"), 34, Vec2(240, 190), Size::ZERO, false);
                // Over the sound toggle, added after it: it takes the toggle's touches.
                btCampana = EtiquetasPopup::imagen(this, "ico_campana.png", Vec2(440, 762), kZCampana);
            }
            break;
        case Constantes::ESTADO_PARTIDA_TERMINADA:
            if (d.ganador == 0) {
                titulo("empatada");
                pregunta("alerta_nueva_partida.png", "empatado_jugar_con", puntos);
            } else if (d.ganador == idPropio) {
                titulo("ganada");
                pregunta("alerta_ganar_partida.png", "ganado", puntos);
            } else {
                titulo("perdida");
                pregunta("alerta_perder_partida.png", "perdido", puntos);
            }
            break;
        case Constantes::ESTADO_PARTIDA_RENDIDA:
            titulo("caducada");
            pregunta("alerta_nueva_partida.png", "partida_caducada", "");
            break;
        case Constantes::ESTADO_PARTIDA_CADUCADA:
            // Accepting starts a new game, as for the other finished states.
            titulo("cancelada");
            pregunta("alerta_nueva_partida.png", "partida_cancelada", "");
            break;
        default:
            // A state not listed gets no title and no question, but still the rematch button
            // below.
            break;
    }

    if (d.estado != Constantes::ESTADO_PARTIDA_INICIADA) {
        ponerBotonJugar("revancha");
        return;
    }
    engine::log("ganador %d %d", d.ganador, idPropio);
    // A game still in play can already carry a winner. Only the own win is announced here, while
    // either player's win schedules the ad that ponerDatosPartida left out.
    if (d.ganador == idPropio) mostrarAlerta("ganado", "alerta_ganar_partida.png", "enhorabuena", "");
    if (d.ganador >= 1) {
        engine::log("mostramos publicidad 2");
        programarPublicidadCompleta(ESPERA_SEGUNDA_PUBLICIDAD);
    }
}

void PantallaPartida::ponerToques() {
    // saliendo is part of the condition so that a touch during the change of scene starts nothing
    // more.
    ToquesPantalla toques([this] { return hayPopup || hayCargando || !dejarPulsar || saliendo; });
    toques.anadir(btVolver.get(), [this] { volver(); });
    toques.anadir(btChat.get(), [this] {
        engine::Sprite* chat = btChat.get();
        if (chat && chat->isVisible() && datosPartida) mostrarChat(datosPartida->idContrincante);
    });
    toques.anadir(btJugar.get(), [this] { jugar(); });
    toques.anadir(btNuevoAmigo.get(), [this] {
        if (datosPartida) mandarNuevoAmigo(datosPartida->idContrincante);
    });
    toques.anadir(btRefresco.get(), [this] { refrescar(); });
    toques.anadir(btCompartir.get(), [this] {
        if (!BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_FB).empty()) {
            capturarPantalla(true);
        } else {
            loginFB();
        }
    });
    toques.anadir(btSonido.get(), [this] { cambiarSonido(); });
    toques.anadir(btCampana.get(), [this] { mandarCampana(); });
    for (std::size_t i = 0; i < palabrasRonda.size(); ++i) {
        toques.anadir(palabrasRonda[i].get(), [this, i] {
            // The word is looked up at the touch, in the record held at that moment. Languages
            // other than es do nothing, and a missing entry passes an empty word.
            if (!datosPartida || datosPartida->idioma != "es") return;
            const engine::Value* palabra = elemento(datosPartida->palabrasPartida, static_cast<int>(i));
            mostrarAlertaPalabraSignificado(palabra ? palabra->asString() : "");
        });
    }
}

// ---- the buttons

void PantallaPartida::irA(engine::Scene* escena) {
    // The current scene can still receive touches after replaceScene has been called, so the flag
    // stops a second change. A null scene leaves the flag unset and the screen usable.
    if (saliendo || !escena) return;
    saliendo = true;
    engine::Director::getInstance().replaceScene(escena);
}

void PantallaPartida::volver() {
    // Only a record with volverTerminadas set leads back to the finished games; without a record
    // the way is to the main screen.
    if (datosPartida && datosPartida->volverTerminadas) {
        irA(PantallaTerminadas::createScene(false));
    } else {
        irA(PantallaPrincipal::createScene(0, nullptr));
    }
}

void PantallaPartida::jugar() {
    if (!datosPartida) return;
    // -1 is a game without a winner, which is played on. Any other value, the 0 of a draw
    // included, leads to the question about a new game.
    if (datosPartida->ganador == -1) {
        mostrarTutorial();
        return;
    }
    accion = PARTIDA_NUEVA;
    mostrarAlertaConfirmacion("volver_jugar", "alerta_ganar_partida.png", datosPartida->nombreContrincante.c_str(),
                              marcador(totalPropio, totalRival).c_str());
}

void PantallaPartida::abrirTablero() {
    if (datosPartida) irA(PantallaTablero::createScene(datosPartida));
}

void PantallaPartida::mostrarTutorial() {
    if (BDLocal::getBoolForKey(kTutorialMostrado)) {
        abrirTablero();
        return;
    }
    // Stored before the picture is up, so it counts as shown even if the player leaves without
    // touching it.
    BDLocal::setTrueForKey(kTutorialMostrado);
    const std::string panel = BDLocal::getStringForKey(BDLocal::IDIOMA_PANEL);
    // A stored panel language decides, and only without one does the device's language count. With
    // "nl" stored, the English picture is shown.
    const bool espanol =
        panel.empty() ? engine::Application::getInstance().getCurrentLanguage() == "es" : panel == "es";
    engine::Sprite* tutorial =
        EtiquetasPopup::imagen(this, espanol ? "tuto_es.jpg" : "tuto_en.jpg", Vec2(240, 400), Z_ALERTA);
    tutorialVisible = true;
    // No popup can open over the picture, and the buttons below ignore touches.
    hayPopup = true;
    PublicidadAdmob::quitarPublicidadBanner();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // A touch on the picture must not reach the buttons under it as well.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchTutorial(touch, event);
    };
    // Attached to the picture, which makes it the event's current target in onTouchTutorial and
    // takes the listener away when the picture is removed.
    engine::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(listener, tutorial);
}

// Acts as soon as the finger goes down. True claims the touch; outside the picture, or once the
// screen is being left, the touch is refused.
bool PantallaPartida::onTouchTutorial(engine::Touch* touch, engine::Event* event) {
    if (saliendo || !dentro(touch, event ? event->getCurrentTarget() : nullptr)) return false;
    abrirTablero();
    return true;
}

void PantallaPartida::refrescar() {
    if (!datosPartida) return;
    Utilidades::animacionBoton(btRefresco.get());
    JavaBridge::send("quitarNotificacionesPartida",
                     engine::Value(engine::ValueMap{{"idPartida", engine::Value(datosPartida->idPartida)}}));
    // The indicator also blocks the buttons, so a second refresh cannot start while this one
    // waits.
    mostrarCargando();
    mandarInfoPartida(datosPartida->idPartida);
}

void PantallaPartida::mandarCampana() {
    // The bell that leads here is made only while a game is in play and it is the other player's
    // turn.
    if (!datosPartida) return;
    Partidas peticion;
    peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    peticion.setIdPartida(datosPartida->idPartida.c_str());
    peticion.setAccion(Constantes::ACCION_DING);
    HacerPeticion::peticion(
        peticion.serialize(),
        engine::bindAlive(this, [this](engine::network::HttpClient* client, engine::network::HttpResponse* response) {
            recibirPeticionCampana(client, response);
        }));
    mostrarCargando();
}

void PantallaPartida::recibirPeticionCampana(engine::network::HttpClient* /*client*/,
                                             engine::network::HttpResponse* response) {
    Partidas respuesta;
    // The server's message is shown only for an accepted reply; otherwise nothing more is done
    // here.
    if (respuestaAceptada(response, respuesta)) mostrarAlerta(respuesta.getMensaje(), "aviso_campana.png", "", "");
}

// ---- the back key

void PantallaPartida::soltarAtras() {
    if (saliendo) return;
    if (porNotificacion) engine::log("ESCAPE");
    // The notification road does not wait for a pending ad.
    const bool libre = !hayPopup && !hayCargando && (porNotificacion || dejarPulsar);
    if (libre) {
        engine::log("datosPartida->volverTerminadas %d", datosPartida && datosPartida->volverTerminadas ? 1 : 0);
        if (porNotificacion) {
            // The notification road leads to the main screen whatever volverTerminadas says.
            irA(PantallaPrincipal::createScene(0, nullptr));
        } else {
            volver();
        }
        engine::log("ATRAS");
        return;
    }
    // The picture holds hayPopup, so it ends up here and not in the branch above. The back key
    // then does what touching the picture does, after bringing the banner back.
    if (tutorialVisible) {
        PublicidadAdmob::ponerVisibleBanner();
        abrirTablero();
        return;
    }
    engine::log("CANCEL");
    // Past this test an open popup is the only thing that can have kept libre false, so there is
    // one to close.
    if (hayCargando || (!porNotificacion && !dejarPulsar)) return;
    PublicidadAdmob::ponerVisibleBanner();
    atrasEnPopup();
}
