/*
 * Draws the part of the screen that a game's views between turns or rounds share, and runs its
 * add-friend request, sound toggle and full-screen ad. A subclass sets its record, calls
 * ponerDatosPartida, then adds its own rows with the label, avatar and round-result helpers. The
 * friend request goes out under a loading indicator and comes back through aniadirAmigo, which
 * leaves the checking to respuestaAceptada. The ad is a chain of callbacks joined by dejarPulsar:
 * programming it clears the flag, and either of the two answers leads to the flag being set again.
 */
#include "play/rounds/PantallaPartidaBase.h"

#include "core/config/Constantes.h"
#include "core/net/ExcepcionTexto.h"
#include "core/net/HacerPeticion.h"
#include "core/records/DatosPartida.h"
#include "core/records/PartidaLive.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "core/util/PublicidadCompleta.h"
#include "core/util/Utilidades.h"
#include "frame/AvatarJugador.h"
#include "frame/EtiquetasPopup.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/actions/CallFuncN.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Value.h"

using engine::Color4B;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using engine::Vec2;

const Color4B PantallaPartidaBase::VERDE_GANADOR(102, 204, 0, 255);
const Vec2 PantallaPartidaBase::POSICION_AVATAR_PROPIO(100, 660);
const Vec2 PantallaPartidaBase::POSICION_AVATAR_RIVAL(380, 660);

namespace {

constexpr float kEsperaPulsar = 1.0f;
// The placeholder a profile picture shows until it has arrived.
constexpr const char* kSinFoto = "avatar_a";
// Drawing orders of the buttons: the back arrow and the bottom row share 1, while the sound toggle
// at 10 is drawn over siblings with a lower order.
constexpr int kZBoton = 1;
constexpr int kZSonido = 10;

}  // namespace

// Starts with neither kind of record. The null checks on datosPartida and partida below rely on
// this until the subclass sets one of them.
PantallaPartidaBase::PantallaPartidaBase() {
    partida = nullptr;
    idioma = "";
    datosPartida = nullptr;
}

// The record shown here belongs to the subclass's screen: nothing of the base is owned.
PantallaPartidaBase::~PantallaPartidaBase() = default;

// ---- the common layout

void PantallaPartidaBase::ponerDatosPartida() {
    // Loaded before the boton lambda below asks for its pictures by frame name.
    Utilidades::crearFicheroPlist("botones_tablero.plist");
    EtiquetasPopup::imagen(this, "fondo_partida.jpg", Vec2(240, 400));
    EtiquetasPopup::imagen(this, "cabecera.jpg", Vec2(240, 762));
    // Drops the references only; a sprite already on the screen is not removed by this.
    for (auto& palabra : palabrasRonda) palabra = nullptr;

    btVolver = EtiquetasPopup::imagen(this, "ico_volver.png", Vec2(40, 762), kZBoton);
    const bool sonido = BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO);
    btSonido = EtiquetasPopup::imagen(this, sonido ? "sonido_on.png" : "sonido_off.png", Vec2(440, 762), kZSonido);

    auto boton = [this](const char* marco, const Vec2& posicion) {
        engine::Sprite* sprite = Utilidades::createImgDePlist(marco);
        sprite->setPosition(posicion);
        addChild(sprite, kZBoton);
        return sprite;
    };
    // Only the value 1 lights the button. With no turn-based record, as on the real-time and bot
    // screens, the unlit picture is used.
    const bool chatNuevo = datosPartida && datosPartida->chat == 1;
    btChat = boton(chatNuevo ? "bt_juego_chat_on.png" : "bt_juego_chat_off.png", Vec2(400, 27));
    btCompartir = boton("ico_fb_tab.png", Vec2(190, 27));
    btNuevoAmigo = boton("ico_amigo.png", Vec2(80, 27));

    // Literal: the same word in every language.
    ponerEtiqueta("TOTAL", 35, Vec2(240, 255), Size(240, 50));
    engine::Label* tu = ponerEtiqueta(Utilidades::obtenerCadenaIdioma("tu"), 26, Vec2(100, 590));
    tu->setAlignment(TextHAlignment::LEFT, TextVAlignment::TOP);

    // The local player's id and name come from the local store, so this half of the header needs
    // no game record.
    ponerAvatar(POSICION_AVATAR_PROPIO, BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_FB),
                BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO), "avatar_izda.png");
}

engine::Label* PantallaPartidaBase::etiqueta(const std::string& texto, float tamano, const Size& caja, bool sombra) {
    engine::Label* label =
        engine::Label::createWithSystemFont(texto, FUENTE, tamano, caja, TextHAlignment::CENTER, TextVAlignment::TOP);
    label->setTextColor(Color4B::WHITE);
    if (sombra) label->enableShadow(Color4B::BLACK, Size(2, -2), 0);
    return label;
}

engine::Label* PantallaPartidaBase::ponerEtiqueta(const std::string& texto, float tamano, const Vec2& posicion,
                                                  const Size& caja, bool sombra) {
    return EtiquetasPopup::poner(this, etiqueta(texto, tamano, caja, sombra), posicion);
}

void PantallaPartidaBase::ponerAvatar(const Vec2& posicion, const std::string& idFB, const std::string& nombre,
                                      const char* marco) {
    AvatarJugador::poner(this, idFB, nombre, posicion, kSinFoto, EscalasAvatar{1, 1, 1}, marco);
}

void PantallaPartidaBase::ponerAvatarRival(const std::string& idFB, const std::string& nombre) {
    ponerAvatar(POSICION_AVATAR_RIVAL, idFB, nombre, "avatar_derech.png");
}

engine::Sprite* PantallaPartidaBase::ponerPalabraRonda(int ronda, int puntosPropios, int puntosRival,
                                                       const std::string& palabra) {
    // The index counts from 0, so round 4 is index 3 and an index of 4 yields null. The check
    // comes before both array accesses below, and callers must be ready for the null.
    if (ronda < 0 || ronda >= static_cast<int>(palabrasRonda.size())) return nullptr;
    // With 30 points against 20 the picture is "palabra_tu.png", with 20 against 30
    // "palabra_oponente.png", and with 20 each "palabra_empate.png".
    const char* dibujo = puntosPropios > puntosRival   ? "palabra_tu.png"
                         : puntosPropios < puntosRival ? "palabra_oponente.png"
                                                       : "palabra_empate.png";
    engine::Sprite* sprite = EtiquetasPopup::imagen(this, dibujo, Vec2(240, Y_PALABRAS_RONDA[ronda]));
    // The word is a child of the round sprite, so its point is measured within that sprite, not on
    // the screen, and it moves and disappears with it.
    EtiquetasPopup::poner(sprite, etiqueta(palabra, 35), Vec2(80, 30));
    palabrasRonda[ronda] = sprite;
    return sprite;
}

// Both comparisons are strict, so 40 against 40 colours nothing. A null label is skipped, and no
// label is turned back to white, so a label that was green stays green.
void PantallaPartidaBase::marcarMayor(engine::Label* propio, engine::Label* rival, int puntosPropios, int puntosRival) {
    if (puntosPropios > puntosRival && propio) propio->setTextColor(VERDE_GANADOR);
    if (puntosRival > puntosPropios && rival) rival->setTextColor(VERDE_GANADOR);
}

void PantallaPartidaBase::cambiarSonido() {
    engine::Sprite* sonido = btSonido.get();
    // Without the button the setting is left as it was too, so the picture and the stored value
    // change together or not at all.
    if (!sonido) return;
    if (BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO)) {
        sonido->setTexture("sonido_off.png");
        BDLocal::setFalseForKey(BDLocal::BD_LOCAL_SONIDO);
    } else {
        sonido->setTexture("sonido_on.png");
        BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SONIDO);
    }
}

// ---- adding the opponent as a friend

void PantallaPartidaBase::mandarNuevoAmigo(int idNuevoAmigo) {
    // Put up before the request leaves; respuestaAceptada takes it down when the reply is handled.
    mostrarCargando();
    Usuario peticion;
    peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    peticion.agregarEntero("idNuevoAmigo", idNuevoAmigo);
    peticion.setAccion(Constantes::ACCION_NUEVO_AMIGO);
    // The reply may come after this screen has been replaced, so the callback is bound to the
    // screen's life instead of relying on the bare pointer.
    HacerPeticion::peticion(
        peticion.serialize(),
        engine::bindAlive(this, [this](engine::network::HttpClient* client, engine::network::HttpResponse* response) {
            aniadirAmigo(client, response);
        }));
}

void PantallaPartidaBase::aniadirAmigo(engine::network::HttpClient* /*client*/,
                                       engine::network::HttpResponse* response) {
    Usuario respuesta;
    // Only success needs an alert here, because a refused reply has already shown its own inside
    // respuestaAceptada.
    if (respuestaAceptada(response, respuesta))
        mostrarAlerta("amigo_añadido_correctamente", "alerta_nuevo_amigo.png", "", "");
}

bool PantallaPartidaBase::respuestaAceptada(engine::network::HttpResponse* response, BaseBean& registro) {
    // Hidden before the reply is read, so the indicator goes on the accepted and the refused path
    // alike.
    ocultarCargando();
    try {
        // Failure is signalled by an ExcepcionTexto, which is turned into false here; another type
        // of exception would pass through to the caller.
        Utilidades::recibirDatos(response, &registro, true);
        return true;
    } catch (const ExcepcionTexto&) {
        // The reply's "mensaje", or "ERROR_CONEXION" when nothing readable arrived.
        mostrarAlerta(registro.getMensaje(), "", "", "");
        return false;
    }
}

// ---- the full-screen ad

void PantallaPartidaBase::programarPublicidadCompleta(float espera) {
    // Cleared at once, not when the ad opens, so the wait itself is covered: with an espera of 2,
    // presses are already refused during those two seconds.
    dejarPulsar = false;
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(espera),
         engine::CallFuncN::create([this](engine::Node* nodo) { ponerPublicidadCompleta(nodo); })}));
}

void PantallaPartidaBase::ponerPublicidadCompleta(engine::Node* /*nodo*/) {
    // Stays up until one of the two answers hides it. The turn-based record takes precedence for
    // the ad order, then the live one; with neither, the order is empty.
    mostrarCargando();
    // The ad network's order comes with the game: the turn-based record, or the live game's.
    std::string orden = datosPartida ? datosPartida->ordenPublicidad : (partida ? partida->getOrdenPublicidad() : "");
    PublicidadCompleta::mostrar(
        this, orden, [this](engine::Node* nodo, const engine::Value& valor) { resetearPubliCompleta(nodo, valor); },
        [this](engine::Node* nodo, const engine::Value& valor) { publicidadNoCargada(nodo, valor); });
}

void PantallaPartidaBase::resetearPubliCompleta(engine::Node* /*nodo*/, const engine::Value& /*valor*/) {
    ocultarCargando();
    engine::log("resetearPubliCompleta");
    PublicidadCompleta::olvidar();
    BDLocal::resetearPubliCompleta();
    // The flag is still false during this second, and only dejarPulsarPartida at the end of the
    // sequence sets it.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kEsperaPulsar),
         engine::CallFuncN::create([this](engine::Node* nodo) { dejarPulsarPartida(nodo); })}));
}

void PantallaPartidaBase::publicidadNoCargada(engine::Node* /*nodo*/, const engine::Value& /*valor*/) {
    // No ad covered the screen, so this path sets the flag directly, without the delayed sequence
    // of resetearPubliCompleta.
    dejarPulsar = true;
    ocultarCargando();
    engine::log("publicidadNoCargada");
    PublicidadCompleta::olvidar();
}

void PantallaPartidaBase::dejarPulsarPartida(engine::Node* /*nodo*/) {
    dejarPulsar = true;
}
