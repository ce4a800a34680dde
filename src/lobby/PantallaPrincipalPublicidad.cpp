// Around the main screen's list: the rhythm of full-screen ads, the maker's other games (the
// strip at the end of every page and a one-time popup per game) and the game the Java side
// pushes into the list.
#include <algorithm>
#include <cctype>

#include "core/json/LectorJson.h"
#include "core/records/DatosPartida.h"
#include "core/records/OtrosJuegos.h"
#include "core/records/Partidas.h"
#include "core/store/BDLocal.h"
#include "core/util/ImagenFB.h"
#include "core/util/PublicidadAdmob.h"
#include "core/util/PublicidadCompleta.h"
#include "core/util/Utilidades.h"
#include "frame/CapasPopup.h"
#include "frame/EtiquetasPopup.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/actions/CallFuncN.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/EventListenerTouchOneByOne.h"
#include "platform/engine/scene/Application.h"
#include "platform/engine/scene/LayerColor.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ListView.h"

using engine::Color4B;
using engine::Size;
using engine::Vec2;

namespace {

// Seconds between deciding on an ad and asking for it. Taps on games are already locked while it
// runs.
constexpr float kEsperaPublicidad = 0.5f;
// Seconds the lock on the games lasts after the ad has been shown, counted from
// resetearPubliCompleta.
constexpr float kEsperaPulsar = 1.0f;
constexpr std::uint8_t kAlphaVentanaJuego = 230;
const Color4B kAmarillo(255, 255, 0, 255);
// Member names of the four lists in the game record. The order matters: refrescarListaPartidas
// puts the pushed game into the first one.
const char* const kListas[] = {"listaJugadasMias", "listaJugadasPendientes", "listaJugadasOtro",
                               "listaJugadasTerminadas"};

// One flag per game in the local store, so game 12 uses DESCARGAR_JUEGO_12. It is set when the
// popup of that game is built, whichever button is pressed later.
std::string claveDescarga(int key) {
    return "DESCARGAR_JUEGO_" + std::to_string(key);
}

// A touchable sprite with its own clone of the listener.
void conListener(engine::Node* nodo, engine::EventListenerTouchOneByOne* listener) {
    // The touch handlers find the sprite through the event's current target, so one template
    // listener can serve several sprites.
    engine::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(listener->clone(), nodo);
}

}  // namespace

// ---- full-screen ads

void PantallaPrincipal::ritmoPublicidad() {
    // The counter is read twice: this value, from before the update, decides the loading, and the
    // one read after the update decides the showing. If NUM_VECES_PUBLI were 5, loading would
    // start from a stored 4, while showing needs at least 6 after the update.
    const int veces = BDLocal::obtenerPubliCompleta();
    engine::log("num publi %d", veces);
    const std::string orden = partidas ? partidas->getOrdenPublicidad() : "";
    // Loading is asked for ahead of the showing, with the same order text that
    // ponerPublicidadCompleta passes on later.
    if (veces > PublicidadAdmob::NUM_VECES_PUBLI - 2) PublicidadCompleta::cargar(orden);
    BDLocal::actualizarPubliCompleta();
    // Without an ad the connection step runs at once. With an ad it waits for one of the two ad
    // callbacks, which both call conectarPhoton.
    if (tipoPartida != 0 || BDLocal::obtenerPubliCompleta() <= PublicidadAdmob::NUM_VECES_PUBLI) {
        conectarPhoton();
        return;
    }
    engine::log("mostramos publicidad");
    // Games cannot be opened from here until dejarPulsarPartida or publicidadNoCargada sets the
    // flag again. An ad outcome that skipped both would leave the list locked.
    dejamosPulsarPartida = false;
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kEsperaPublicidad),
         engine::CallFuncN::create([this](engine::Node* nodo) { ponerPublicidadCompleta(nodo); })}));
}

void PantallaPrincipal::ponerPublicidadCompleta(engine::Node*) {
    mostrarCargando();
    // The first callback restarts the counter and the second leaves it alone. Both hide the
    // indicator, make PublicidadCompleta forget the ad and go on to the connection.
    PublicidadCompleta::mostrar(
        this, partidas ? partidas->getOrdenPublicidad() : "",
        [this](engine::Node* nodo, const engine::Value& valor) { resetearPubliCompleta(nodo, valor); },
        [this](engine::Node* nodo, const engine::Value& valor) { publicidadNoCargada(nodo, valor); });
}

void PantallaPrincipal::resetearPubliCompleta(engine::Node*, const engine::Value&) {
    engine::log("resetearPubliCompleta");
    ocultarCargando();
    PublicidadCompleta::olvidar();
    // The count starts over here and not in publicidadNoCargada, so an ad that failed to load does
    // not use up the turn.
    BDLocal::resetearPubliCompleta();
    // The unlocking is delayed by one second, while the connection below does not wait for it.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kEsperaPulsar),
         engine::CallFuncN::create([this](engine::Node* nodo) { dejarPulsarPartida(nodo); })}));
    // This must follow ocultarCargando, because conectarPhoton shows the indicator again for its
    // own step.
    conectarPhoton();
}

void PantallaPrincipal::publicidadNoCargada(engine::Node*, const engine::Value&) {
    // No ad covered the screen, so the lock is lifted at once, without the extra second.
    dejamosPulsarPartida = true;
    ocultarCargando();
    engine::log("publicidadNoCargada");
    PublicidadCompleta::olvidar();
    conectarPhoton();
}

void PantallaPrincipal::dejarPulsarPartida(engine::Node*) {
    dejamosPulsarPartida = true;
}

// ---- the maker's other games

bool PantallaPrincipal::abrirDireccion(const std::string& url) {
    std::string esquema = url.substr(0, url.find(':'));
    // std::tolower needs a value in the range of unsigned char, hence the parameter type of the
    // lambda.
    std::transform(esquema.begin(), esquema.end(), esquema.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The colon is tested separately because a bare "http" would otherwise pass as its own scheme.
    // The comparison is exact, so an empty text or any other scheme is refused and nothing is
    // opened.
    const bool admitida =
        url.find(':') != std::string::npos && (esquema == "http" || esquema == "https" || esquema == "market");
    if (!admitida) {
        engine::log("direccion no admitida");
        return false;
    }
    return engine::Application::getInstance().openURL(url);
}

// Adds the strip as the last item of the list, so it has to run after the games of the page are
// in. For each promoted game it places an icon and a name, and it may open the popup of a game
// whose flag is not set yet.
void PantallaPrincipal::ponerOtrosJuegos() {
    engine::ui::ListView* lista = listaPartidas.get();
    if (!lista) return;
    engine::ui::Button* tira = engine::ui::Button::create("ventana_otros_juegos.png");
    tira->setZoomScale(0);
    EtiquetasPopup::poner(tira,
                          EtiquetasPopup::texto(Utilidades::obtenerCadenaIdioma("mas_juegos"), EtiquetasPopup::FUENTE,
                                                24, Size::ZERO, kAmarillo),
                          Vec2(240, 160));
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchOtroJuego(touch, event);
    };
    lista->pushBackCustomItem(tira);

    // Without a record the count is 0 and the strip shows just its title.
    const int cuantos = partidas ? partidas->getCountOtrosJuegos() : 0;
    for (int i = 0; i < cuantos; ++i) {
        OtrosJuegos* juego = partidas->getOtrosJuegos(i);
        if (!juego) continue;
        engine::log("OtrosJuegos %d", juego->key);
        // Icons stand 105 apart: indexes 0, 1, 2 and 3 give x = 85, 190, 295 and 400. A record
        // that comes back null leaves its place empty, since x follows the index.
        const float x = 85 + 105 * static_cast<float>(i);
        ImagenFB* icono = ImagenFB::crear("user.jpg");
        icono->setPosition(Vec2(x, 100));
        icono->setTag(i);
        // The icon keeps the store page of the game it shows, whatever record comes later.
        icono->setUserData(juego->urlAndroid);
        tira->addChild(icono);
        icono->cargar(juego->icono, true, juego->icono);
        conListener(icono, listener);
        EtiquetasPopup::poner(
            tira, EtiquetasPopup::texto(juego->nombre, EtiquetasPopup::FUENTE, 20, Size::ZERO, Color4B::WHITE),
            Vec2(x, 33));
        // The popup needs both the game's own popUP mark and an unset flag. If another popup is
        // up, mostrarVentanaJuegoNuevo returns before setting the flag, so the game gets another
        // chance when the strip is built again.
        if (juego->popUP != 0 && !BDLocal::getBoolForKey(claveDescarga(juego->key))) {
            engine::log("muestra ventana juego %d", juego->key);
            mostrarVentanaJuegoNuevo(i);
        }
        // The record from getOtrosJuegos is given back once its fields have been used. The popup
        // fetches and releases its own reference.
        juego->release();
    }
}

// Refuses the touch while a popup, the indicator or the lobby alert is up. Otherwise the touch
// counts as taken even if abrirDireccion turns the address down.
bool PantallaPrincipal::onTouchOtroJuego(engine::Touch* touch, engine::Event* event) {
    if (hayPopup || hayCargando || hayPopupLobby) return false;
    engine::Node* icono = event ? event->getCurrentTarget() : nullptr;
    if (!dentro(touch, icono)) return false;
    abrirDireccion(icono->getUserData());
    return true;
}

void PantallaPrincipal::mostrarVentanaJuegoNuevo(int i) {
    if (hayPopup) return;
    OtrosJuegos* juego = partidas ? partidas->getOtrosJuegos(i) : nullptr;
    if (!juego) return;
    // The flag is written before the popup is built, so cancelling also counts as having seen it.
    // It has to stay behind the two returns above, or a popup that was not shown would be marked
    // as seen.
    BDLocal::setTrueForKey(claveDescarga(juego->key));
    engine::log("hayPopup = true 2");
    engine::Layer* capa = prepararPopup(kAlphaVentanaJuego, false);
    // The member outlives one popup, so the mark left by the previous closing is cleared here.
    // Otherwise the buttons of a second popup would do nothing.
    cerrandoVentanaJuego_ = false;
    // The address is kept in a member because the touch comes after this method has released the
    // record.
    urlJuegoNuevo_ = juego->urlAndroid;

    EtiquetasPopup::poner(capa,
                          EtiquetasPopup::texto(Utilidades::obtenerCadenaIdioma("atencion") + " (" +
                                                    Utilidades::obtenerCadenaIdioma("ads") + ")",
                                                "Foo.ttf", 50, Size::ZERO, Color4B::WHITE),
                          Vec2(240, 750));
    const std::string& idioma = engine::Application::getInstance().getCurrentLanguage();
    // Any language other than French, German or Spanish gets the English text: "it" ends up with
    // texto_en. The reference points into the record, which is why the release waits until the
    // end.
    const std::string& cuerpo = idioma == "fr"   ? juego->texto_fr
                                : idioma == "de" ? juego->texto_de
                                : idioma == "es" ? juego->texto_es
                                                 : juego->texto_en;
    EtiquetasPopup::poner(capa,
                          EtiquetasPopup::texto(Utilidades::obtenerCadenaIdioma(cuerpo), EtiquetasPopup::FUENTE_NEGRITA,
                                                26, Size(420, 300), Color4B::WHITE),
                          Vec2(240, 520));

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchVentanaJuego(touch, event);
    };
    engine::Sprite* verde = EtiquetasPopup::imagen(capa, "bt_verde.png", Vec2(130, 200));
    EtiquetasPopup::poner(capa,
                          EtiquetasPopup::texto(Utilidades::obtenerCadenaIdioma("aceptar"),
                                                EtiquetasPopup::FUENTE_NEGRITA, 30, Size::ZERO, Color4B::WHITE),
                          Vec2(130, 210));
    engine::Sprite* rojo = EtiquetasPopup::imagen(capa, "bt_rojo.png", Vec2(350, 200));
    EtiquetasPopup::poner(capa,
                          EtiquetasPopup::texto(Utilidades::obtenerCadenaIdioma("cancelar"),
                                                EtiquetasPopup::FUENTE_NEGRITA, 30, Size::ZERO, Color4B::WHITE),
                          Vec2(350, 210));
    ImagenFB* imagen = ImagenFB::crear("user.jpg");
    imagen->setPosition(Vec2(240, 400));
    capa->addChild(imagen);
    imagen->cargar(juego->imagen, true, juego->imagen);
    engine::log("pone imagen %s", juego->imagen.c_str());
    mostrarPopup(false);
    conListener(verde, listener);
    conListener(rojo, listener);
    // onTouchVentanaJuego tells the two buttons apart by comparing the touched node with these
    // members.
    btVerdeJuego_ = verde;
    btRojoJuego_ = rojo;
    juego->release();
}

bool PantallaPrincipal::onTouchVentanaJuego(engine::Touch* touch, engine::Event* event) {
    engine::Node* boton = event ? event->getCurrentTarget() : nullptr;
    if (!dentro(touch, boton) || entrandoPartida) return false;
    const bool verde = boton == btVerdeJuego_.get();
    if (!verde && boton != btRojoJuego_.get()) return false;
    // The popup acts once: a second touch while it closes does nothing more.
    if (cerrandoVentanaJuego_) return true;
    cerrandoVentanaJuego_ = true;
    if (verde) abrirDireccion(urlJuegoNuevo_);
    // Both buttons close with the cancel result. The green one has done its work by then, as the
    // address is opened just above.
    cerrarAlerta(RESULTADO_CANCELAR);
    return true;
}

// ---- pushed refresh

void PantallaPrincipal::refrescarListaPartidas(engine::Node*, const engine::Value& valor) {
    // A push that is no map is dropped and the list stays as it is. A map without a datosPartida
    // string goes on with an empty text, which does not parse and becomes an empty object.
    if (valor.getType() != engine::Value::Type::MAP) return;
    const auto& mapa = valor.asValueMap();
    auto encontrado = mapa.find("datosPartida");
    const std::string texto = encontrado != mapa.end() && encontrado->second.getType() == engine::Value::Type::STRING
                                  ? encontrado->second.asString()
                                  : "";
    engine::log("refrescarListaPartidas datos de la partida %s", texto.c_str());

    // The pushed text is read as plain JSON: nothing of it reaches the session token. A text
    // that is no game object counts as a game without an id.
    rapidjson::Document empujada;
    if (LectorJson::parsear(empujada, texto.data(), texto.size()) != 0 || !empujada.IsObject()) empujada.SetObject();
    DatosPartida* datos = DatosPartida::leer(empujada);
    // The id is copied out because the record built to read it is released on the next line.
    const std::string id = datos->idPartida;
    datos->release();

    // The new record keeps everything of the current one (the finished games, the real-time
    // flag, the version, the ad order, the promoted games); the pushed game leaves every list
    // and comes first in the player's turn.
    auto* nuevas = new Partidas();
    rapidjson::Document& documento = nuevas->getDocumento();
    // RapidJSON values live in the memory of an allocator, so every copy below uses the new
    // record's own and does not depend on the old record.
    auto& memoria = nuevas->getAllocator();
    if (partidas && partidas->getDocumento().IsObject()) {
        rapidjson::Value copia = LectorJson::copiar(partidas->getDocumento(), memoria);
        // The cast selects the Swap of Value, which exchanges the content and leaves the
        // document's allocator where it is.
        static_cast<rapidjson::Value&>(documento).Swap(copia);
    } else {
        documento.SetObject();
    }
    // Rebuilds the lists one by one. With 7 and 9 in the first list and 3 in the second, a pushed
    // 3 gives 3, 7, 9 in the first and an empty second.
    for (const char* nombre : kListas) {
        rapidjson::Value lista(rapidjson::kArrayType);
        // Comparing pointers is enough, because nombre runs over the entries of kListas itself.
        if (nombre == kListas[0]) {
            lista.PushBack(LectorJson::copiar(empujada, memoria), memoria);
        }
        // The games are read from the old record and not from the copy, so erasing members of the
        // copy does not disturb the reading.
        const int cuantas = partidas ? LectorJson::contar(partidas->getDocumento(), nombre) : 0;
        for (int i = 0; i < cuantas; ++i) {
            const rapidjson::Value* juego = LectorJson::elemento(partidas->getDocumento(), nombre, i);
            if (!juego) continue;
            const std::string otro = LectorJson::texto(*juego, "idPartida");
            engine::log("id1 %s id2 %s", id.c_str(), otro.c_str());
            if (otro == id) continue;
            lista.PushBack(LectorJson::copiar(*juego, memoria), memoria);
        }
        // EraseMember takes out one member per call and AddMember does not look for an equal name,
        // so the loop clears repeated members before the new list goes in.
        while (documento.EraseMember(nombre)) {
        }
        documento.AddMember(rapidjson::Value(nombre, memoria), lista, memoria);
    }
    // The old record has to stay in place until here, since the loop above reads from it. Pages
    // and list are redone after the exchange.
    cambiarPartidas(nuevas);
    reiniciarPaginas();
    mostrarPartidas();
}
