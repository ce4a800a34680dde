/*
 * Builds and updates what a board shows: the list of guessed rows, the keyboard and typed letters,
 * the joker buttons, the clock, the notices and the touch listeners. ponerDatosPartida resets the
 * state of the word and creates the nodes, so it has to run before the methods that use the list
 * or the keyboard. Typed letters gather in palabraActual with one label each in letrasPuestas, and
 * ponerPalabra turns a finished word into a scored row. Under those rows at most one provisional
 * row shows the letters known so far. Turn rules are left to the derived boards, which are reached
 * through bajarTiempo, onConfirmar and the callback given to ponerListenerTablero.
 */
#include "play/boards/PantallaTableroBase.h"

#include <algorithm>
#include <cstdio>

#include "core/config/Constantes.h"
#include "core/records/DatosPartida.h"
#include "core/records/PartidaLive.h"
#include "core/util/Particulas.h"
#include "core/util/Sonidos.h"
#include "core/util/Utilidades.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/Fade.h"
#include "platform/engine/actions/Move.h"
#include "platform/engine/actions/RemoveSelf.h"
#include "platform/engine/actions/Repeat.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/Scale.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/input/Event.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/EventListenerTouchOneByOne.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/LayerColor.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ListView.h"

using engine::Color4B;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using engine::Vec2;

namespace {

const char* const kFuente = "RobotoCondensed-Regular.ttf";
const char* const kFuenteNegrita = "RobotoCondensed-Bold.ttf";
const Color4B kGris(Constantes::GRIS.r, Constantes::GRIS.g, Constantes::GRIS.b, 255);
const Color4B kVerdePuntos(102, 204, 0, 255);
const Color4B kAmarillo(255, 255, 0, 255);
// The one key under which the tick is scheduled, stopped and looked up; the three calls must agree
// on it.
const char* const kClaveTiempo = "PantallaTableroBase::bajarTiempo";
// Marks the delayed drawing of the current row, so that a new request or a cancel can find the
// waiting one.
constexpr int kTagFilaActualTras = 0x7AB1;
constexpr int kZFlor = 10;
// The star, the tiles and the orange marker of a row, and the row number.
constexpr float kXPrimeraCasilla = 100;
// Column i is centred at 100 + 70 * i, so the five tiles of a row stand at 100, 170, 240, 310 and
// 380.
constexpr float kPasoCasilla = 70;
constexpr float kYCasilla = 37;
// The typed letters.
constexpr float kXPrimeraLetra = 118;
// The typed letters have a step of their own: 118, 178.5, 239, 299.5 and 360.
constexpr float kPasoLetra = 60.5f;
constexpr float kYLetra = 331;

// What sets one joker apart from another: its button picture and place, the x its prize flower
// flies to, the value it puts in accion, and the text and picture of its question.
struct Comodin {
    const char* imagen;
    float x;
    float xDestino;
    const char* accion;
    const char* pregunta;
    const char* imagenPregunta;
};
// The index is the joker kind (0 time, 1 green, 2 orange, 3 steal), the same one used for
// botonesComodin and labelsComodin, so the order must not change. The time joker has no question
// because it is applied as soon as it is pressed.
const std::array<Comodin, 4> kComodines = {{
    {"comodin_1_p.png", 50, 70, "COMODIN_TIEMPO", "", ""},
    {"comodin_2_p.png", 160, 180, "COMODIN_VERDE", "quieres_usar_comodin_verde", "comodin_2.png"},
    {"comodin_3_p.png", 320, 300, "COMODIN_NARANJA", "quieres_usar_comodin_naranja", "comodin_3.png"},
    {"comodin_4_p.png", 430, 410, "COMODIN_ROBO", "quieres_usar_comodin_robo", "comodin_4.png"},
}};
constexpr float kYComodinVisible = 40;
// A hidden button is also moved below the screen, so its place no longer overlaps anything that
// can be touched.
constexpr float kYComodinOculto = -300;

engine::Label* etiqueta(const std::string& texto, const char* fuente, float tamano, const Size& caja,
                        TextVAlignment vertical = TextVAlignment::TOP) {
    return engine::Label::createWithTTF(texto, fuente, tamano, caja, TextHAlignment::CENTER, vertical);
}

engine::Label* conSombra(engine::Label* label) {
    label->enableShadow(Color4B::BLACK, Size(2, -2), 0);
    return label;
}

// The picture of a tile of that kind for a letter a to z; "" for any other byte, whose tile is
// not drawn (no file name is made of it).
std::string ficha(const char* prefijo, char letra) {
    if (letra < 'a' || letra > 'z') return "";
    return std::string(prefijo) + letra + ".png";
}

std::string numeroDeFila(int numero) {
    // The two bytes are the UTF-8 form of the ordinal sign, so row 3 reads 3º.
    return std::to_string(numero) + "\xC2\xBA";
}

// A row of the word list: the row picture as a button that does not zoom.
engine::ui::Button* nuevaFila() {
    engine::ui::Button* fila = engine::ui::Button::create("fila_palabra.png");
    fila->setZoomScale(0);
    fila->setPosition(240, 50);
    return fila;
}

}  // namespace

PantallaTableroBase::PantallaTableroBase() = default;

PantallaTableroBase::~PantallaTableroBase() {
    // Gives back the reference that ponerLetra took on each label still typed when the board goes
    // away.
    for (engine::Label* letra : letrasPuestas) letra->release();
    letrasPuestas.clear();
}

void PantallaTableroBase::mandarDatosTrampas() {}

// ---- building the board

void PantallaTableroBase::ponerDatosPartida() {
    tableroActivo = true;
    accion = "";
    numPalabrasPuestas = 0;
    acertada = false;
    tapaLista = nullptr;
    // Set before the clock label is created further down, which takes its first text from it.
    segundos = SEGUNDOS_TURNO;
    intentos = 0;
    puntosActuales1 = 0;
    puntosActuales2 = 0;
    reiniciarPalabra();
    hayRoboPuntos = false;

    engine::Sprite* fondo = engine::Sprite::create("fondo_tablero.jpg");
    fondo->setPosition(240, 400);
    addChild(fondo);

    listaPalabras = engine::ui::ListView::create();
    listaPalabras->setDirection(engine::ui::ListView::Direction::VERTICAL);
    listaPalabras->setBackGroundImageScale9Enabled(true);
    listaPalabras->setBackGroundImage("fondo_lista.png");
    listaPalabras->setContentSize(Size(480, 300));
    listaPalabras->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    listaPalabras->setPosition(0, 420);
    addChild(listaPalabras);

    // The keys, the delete key and the send button are children of this layer, so hiding it hides
    // them together. The clock, the typed letters and the jokers hang from the board itself and
    // stay visible.
    capaTeclado = engine::Layer::create();
    capaTeclado->setPosition(0, 0);
    addChild(capaTeclado);

    ponerComodines();

    labelPuntos1 = conSombra(etiqueta("0", kFuente, 40, Size(200, 70)));
    labelPuntos1->setPosition(77, 770);
    addChild(labelPuntos1);
    labelPuntos2 = conSombra(etiqueta("0", kFuente, 40, Size(200, 70)));
    labelPuntos2->setPosition(403, 770);
    addChild(labelPuntos2);

    botonEnviar = engine::Sprite::create("bt_enviar_palabra.png");
    botonEnviar->setPosition(438, 327);
    capaTeclado->addChild(botonEnviar);

    labelTiempo = conSombra(engine::Label::createWithTTF(std::to_string(segundos), kFuente, 30));
    labelTiempo->setTextColor(kAmarillo);
    labelTiempo->setPosition(40, 332);
    addChild(labelTiempo);

    // The key pictures are taken from this sheet by name, so it has to be loaded before the loop
    // below.
    Utilidades::crearFicheroPlist("letras_teclado.plist");
    const float yFila[3] = {248, 185, 120};
    const float xPrimera[3] = {33, 55, 65};
    // Keys in a row are 46 apart: the third key of the first row stands at 33 + 2 * 46 = 125. Each
    // sprite is stored under its letter minus 'a', which requires TECLADO to hold only a to z and
    // lets letraDeTecla turn a sprite back into its letter.
    for (int fila = 0; fila < 3; ++fila) {
        const std::string letras = TECLADO[fila];
        for (std::size_t k = 0; k < letras.size(); ++k) {
            char letra = letras[k];
            engine::Sprite* tecla = Utilidades::createImgDePlist(std::string("letra_teclado_") + letra + ".png");
            tecla->setPosition(xPrimera[fila] + 46 * static_cast<float>(k), yFila[fila]);
            capaTeclado->addChild(tecla);
            teclas[static_cast<std::size_t>(letra - 'a')] = tecla;
        }
    }
    teclaBorrar = engine::Sprite::create("tecla_borrar.png");
    teclaBorrar->setPosition(415, 120);
    capaTeclado->addChild(teclaBorrar);
}

// ---- rows

int PantallaTableroBase::existeLetra(const std::string& palabra, const std::string& objetivo, char letra,
                                     int posicion) const {
    // The word in palabraActual takes part in the result, so the same arguments can give another
    // colour once that word changes.
    return colorLetra(palabra, objetivo, letra, posicion, palabraActual);
}

bool PantallaTableroBase::ponerPalabra(const engine::Value& palabra, const std::string& objetivo, bool sinAnimacion,
                                       bool sinPuntos, const engine::ValueVector& puntosVerde, bool usarPuntosVerde) {
    std::string texto = palabra.asString();
    for (char& c : texto) c = minuscula(c);
    // Both words are checked before anything is touched: on false the list, the row count, the
    // points and the current row are as they were. Only the guess is lowered to small letters, so
    // objetivo must already come in them.
    if (!esPalabraDeJuego(texto) || !esPalabraDeJuego(objetivo)) {
        engine::log("palabra no valida %s", texto.c_str());
        return false;
    }
    // The provisional row gives up its place at the end of the list, and the accepted guess takes
    // over its number.
    quitarFilaActual();
    engine::ui::Button* fila = nuevaFila();
    listaPalabras->pushBackCustomItem(fila);
    // From here palabraActual is the word of the row, even when it was not typed here. Being full
    // length, it makes ponerLetra refuse letters until quitarLetrasPuestas empties it.
    palabraActual = texto;
    listaPalabras->scrollToBottom(0.1f, true);

    engine::Label* numero =
        etiqueta(numeroDeFila(numPalabrasPuestas + 1), kFuente, 26, Size(50, 50), TextVAlignment::CENTER);
    numero->setTextColor(kGris);
    numero->setPosition(40, 36);
    fila->addChild(numero);
    ++numPalabrasPuestas;

    const auto casillas = puntuarFila(texto, objetivo, sinPuntos, puntosVerde, usarPuntosVerde);
    for (std::size_t i = 0; i < casillas.size(); ++i) {
        const Casilla& casilla = casillas[i];
        const char* prefijo = casilla.color == VERDE     ? "letra_bien_"
                              : casilla.color == NARANJA ? "letra_posicion_"
                                                         : "letra_mal_";
        engine::Sprite* dibujo = engine::Sprite::create(ficha(prefijo, casilla.letra));
        dibujo->setPosition(kXPrimeraCasilla + kPasoCasilla * static_cast<float>(i), kYCasilla);
        fila->addChild(dibujo);
        // Tile i waits 0.1 * i seconds and then pops for 0.1, so the tiles open one after another
        // and the fifth is done at 0.5 s.
        if (!sinAnimacion) {
            dibujo->setScale(0);
            dibujo->runAction(
                engine::Sequence::create({engine::DelayTime::create(0.1f * static_cast<float>(i)),
                                          engine::ScaleTo::create(0.05f, 1.3f), engine::ScaleTo::create(0.05f, 1.0f)}));
        }
        // Points found in a row go to puntosActuales1 whoever guessed it, so a row of the other
        // side has to be asked for in a way that scores nothing. The score label is not refreshed
        // here; that is left to the caller.
        if (casilla.puntos > 0) {
            Sonidos::sonarPuntos();
            puntosActuales1 += casilla.puntos;
            engine::Label* flotante =
                conSombra(engine::Label::createWithTTF(std::to_string(casilla.puntos), kFuenteNegrita, 40));
            flotante->setTextColor(kVerdePuntos);
            flotante->setPosition(30, 20);
            dibujo->addChild(flotante);
            flotante->runAction(
                engine::Sequence::create({engine::MoveTo::create(1.2f, Vec2(30, 50)), engine::RemoveSelf::create()}));
        }
    }
    return true;
}

// Draws the provisional row: the number the next guess will have, the star while it is
// undiscovered, and the known letters in green or orange. It does not raise numPalabrasPuestas, so
// redrawing it as often as needed leaves the numbering alone.
void PantallaTableroBase::ponerPalabraQueTocaMasComodin(const std::string& patron, int estrella,
                                                        const std::string& patronNaranja) {
    // Removing the previous one first is what keeps a single provisional row in the list.
    quitarFilaActual();
    engine::ui::Button* fila = nuevaFila();
    listaPalabras->pushBackCustomItem(fila);
    listaPalabras->scrollToBottom(0.1f, true);
    filaActual_ = fila;

    engine::Sprite* marca = engine::Sprite::create("pos_lista_naranja.jpg");
    marca->setPosition(40, 36);
    fila->addChild(marca);
    engine::Label* numero =
        etiqueta(numeroDeFila(numPalabrasPuestas + 1), kFuente, 26, Size(50, 50), TextVAlignment::CENTER);
    numero->setPosition(38, 36);
    fila->addChild(numero);

    // The star's place counts from zero: 1 is the second tile, at x 170, and 4 the last, at x 380.
    if (!miComodinDescubierto) {
        engine::Sprite* estrellaComodin = engine::Sprite::create("estrella_comodin.png");
        estrellaComodin->setPosition(kXPrimeraCasilla + kPasoCasilla * static_cast<float>(estrella), kYCasilla);
        fila->addChild(estrellaComodin);
    }
    for (const CasillaActual& casilla : filaActual(patron, patronNaranja)) {
        const std::string imagen = ficha(casilla.color == NARANJA ? "letra_posicion_" : "letra_bien_", casilla.letra);
        // A place holding something other than a letter a to z has no picture and stays empty,
        // with no sprite made from an empty name.
        if (imagen.empty()) continue;
        engine::Sprite* dibujo = engine::Sprite::create(imagen);
        dibujo->setPosition(kXPrimeraCasilla + kPasoCasilla * static_cast<float>(casilla.posicion), kYCasilla);
        fila->addChild(dibujo);
    }
}

bool PantallaTableroBase::hayFilaActual() const {
    return filaActual_.get() != nullptr;
}

void PantallaTableroBase::quitarFilaActual() {
    // The pointer is copied and the member cleared before the removal, so hayFilaActual() is
    // already false while the list drops the row. A row that is no longer in the list gives a
    // negative index and is left alone.
    engine::ui::Widget* fila = filaActual_.get();
    filaActual_ = nullptr;
    if (!fila || !listaPalabras) return;
    long indice = listaPalabras->getIndex(fila);
    if (indice >= 0) listaPalabras->removeItem(indice);
}

void PantallaTableroBase::ponerFilaActualTras(float retraso) {
    // A new request replaces the one still waiting, so two rows are not drawn one after the other.
    stopActionByTag(kTagFilaActualTras);
    engine::Action* accionFila =
        runAction(engine::Sequence::create({engine::DelayTime::create(retraso), engine::CallFunc::create([this] {
                                                // The patterns are read when the delay ends, not
                                                // when it was asked for, so letters learned in
                                                // between are shown too.
                                                ponerPalabraQueTocaMasComodin(mediaPal, posComodin, mediaPalNaranja);
                                            })}));
    accionFila->setTag(kTagFilaActualTras);
}

void PantallaTableroBase::cancelarFilaActualTras() {
    stopActionByTag(kTagFilaActualTras);
}

// ---- the input line

void PantallaTableroBase::ponerLetra(char letra) {
    // A letter too many is ignored without a sound or a notice, and so is every letter while
    // intentos is above 1.
    if (palabraActual.size() >= LARGO_PALABRA || intentos > 1) return;
    // Only the label shows the capital; palabraActual keeps the letter as it came, since words are
    // compared in small letters.
    const char mayuscula = letra >= 'a' && letra <= 'z' ? static_cast<char>(letra - 'a' + 'A') : letra;
    engine::Label* label = etiqueta(std::string(1, mayuscula), kFuente, 46, Size(64, 64), TextVAlignment::CENTER);
    label->setTextColor(kGris);
    // The label is not in letrasPuestas yet, so the size is its own index: the first letter lands
    // at 118, the second at 178.5.
    label->setPosition(kXPrimeraLetra + kPasoLetra * static_cast<float>(letrasPuestas.size()), kYLetra);
    addChild(label);
    palabraActual += letra;
    // The vector keeps plain pointers, so it needs a reference of its own. quitarUltimaLetra,
    // quitarLetrasPuestas and the destructor each release it once.
    label->retain();
    letrasPuestas.push_back(label);
}

bool PantallaTableroBase::quitarUltimaLetra() {
    if (palabraActual.empty()) return false;
    palabraActual.pop_back();
    // The text can have letters without labels, as after ponerPalabra has set palabraActual, so
    // the two are shortened separately.
    if (!letrasPuestas.empty()) {
        engine::Label* ultima = letrasPuestas.back();
        letrasPuestas.pop_back();
        // Taken off the board first and released after, so the label is still alive while its
        // parent lets go of it.
        ultima->removeFromParentAndCleanup(true);
        ultima->release();
    }
    return true;
}

// Empties the labels and palabraActual together, which brings the two back in step and lets typing
// start again.
void PantallaTableroBase::quitarLetrasPuestas() {
    for (engine::Label* letra : letrasPuestas) {
        letra->removeFromParentAndCleanup(true);
        letra->release();
    }
    letrasPuestas.clear();
    palabraActual.clear();
}

char PantallaTableroBase::letraDeTecla(const engine::Node* nodo) const {
    // Without this check a null node would match the slot of a letter that has no key and come
    // back as that letter. The result 0 means the node is no letter key.
    if (!nodo) return 0;
    for (std::size_t i = 0; i < teclas.size(); ++i)
        if (teclas[i] == nodo) return static_cast<char>('a' + i);
    return 0;
}

// ---- jokers

void PantallaTableroBase::ponerComodines() {
    // The buttons start hidden, off the screen and without a number; comprobarComodines brings up
    // those the player owns.
    for (std::size_t tipo = 0; tipo < kComodines.size(); ++tipo) {
        engine::Sprite* boton = engine::Sprite::create(kComodines[tipo].imagen);
        boton->setVisible(false);
        boton->setPosition(kComodines[tipo].x, kYComodinOculto);
        addChild(boton);
        engine::Label* cuenta = etiqueta("", kFuente, 20, Size(100, 50));
        cuenta->setTextColor(kGris);
        cuenta->setPosition(12, 33);
        boton->addChild(cuenta);
        botonesComodin[tipo] = boton;
        labelsComodin[tipo] = cuenta;
    }
}

void PantallaTableroBase::comprobarComodines(int tiempo, int verde, int naranja, int robo) {
    // Listed in the order of the joker kinds, so one index serves the counts, the buttons and the
    // labels.
    const int cuentas[4] = {tiempo, verde, naranja, robo};
    for (std::size_t tipo = 0; tipo < 4; ++tipo) {
        engine::Sprite* boton = botonesComodin[tipo];
        if (!boton) continue;
        // A count of zero or less hides the button and moves it away; its label keeps the old
        // number, which is written again before the button returns.
        if (cuentas[tipo] >= 1) {
            boton->setPositionY(kYComodinVisible);
            boton->setVisible(true);
            if (labelsComodin[tipo]) labelsComodin[tipo]->setString(std::to_string(cuentas[tipo]));
        } else {
            boton->setVisible(false);
            boton->setPositionY(kYComodinOculto);
        }
    }
}

void PantallaTableroBase::lanzarFlor(const Vec2& desde, const Vec2& hasta, float emision, float vida, float viaje) {
    Particulas* flor = Particulas::createFlower();
    if (!flor) return;
    flor->setDuration(emision);
    flor->setLife(vida);
    flor->setLifeVar(0);
    // The flower removes itself once its last particles have died, so no reference to it is kept.
    flor->setAutoRemoveOnFinish(true);
    flor->setPosition(desde);
    addChild(flor, kZFlor);
    flor->runAction(engine::MoveTo::create(viaje, hasta));
}

// Sends a flower from a tile of the board to the joker's button, then shows the new count there
// and makes the button beat. A kind outside 0 to 3 does nothing.
void PantallaTableroBase::animarComodinConseguido(int tipo, int cantidad, int columna, int fila) {
    if (tipo < 0 || tipo > 3) return;
    const float xColumna[4] = {170, 240, 310, 380};
    const float yFila[3] = {670, 595, 520};
    // Column and row count from 1, and the four columns are those of the second to fifth tiles:
    // column 2, row 1 starts at (240, 670). A value out of range falls back to x 0 or y 450.
    float x = columna >= 1 && columna <= 4 ? xColumna[columna - 1] : 0;
    float y = fila >= 1 && fila <= 3 ? yFila[fila - 1] : 450;
    const auto indice = static_cast<std::size_t>(tipo);
    lanzarFlor(Vec2(x, y), Vec2(kComodines[indice].xDestino, kYComodinVisible), 1.5f, 1.0f, 1.0f);

    engine::Sprite* boton = botonesComodin[indice];
    if (!boton) return;
    if (labelsComodin[indice]) labelsComodin[indice]->setString(std::to_string(cantidad));
    boton->setPositionY(kYComodinVisible);
    boton->setScale(1);
    boton->setVisible(true);
    // The one second of waiting matches the flower's flight, so the button starts beating when the
    // flower arrives. Five beats of 0.4 s last 2 s.
    boton->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1),
         engine::Repeat::create(
             engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.4f), engine::DelayTime::create(0.1f),
                                       engine::ScaleTo::create(0.1f, 1.0f), engine::DelayTime::create(0.1f)}),
             5)}));
}

int PantallaTableroBase::tipoComodin(const engine::Node* nodo) const {
    // A null node would otherwise match a button slot that is still empty.
    if (!nodo) return -1;
    for (std::size_t tipo = 0; tipo < botonesComodin.size(); ++tipo)
        if (botonesComodin[tipo] == nodo) return static_cast<int>(tipo);
    return -1;
}

bool PantallaTableroBase::comodinPermitido(int tipo) const {
    if (tipo == COMODIN_VERDE) return comodinVerdePermitido();
    if (tipo == COMODIN_NARANJA) return comodinNaranjaPermitido();
    // The time and steal jokers have no condition on this level; an unknown kind, such as -1, is
    // refused.
    return tipo == COMODIN_TIEMPO || tipo == COMODIN_ROBO;
}

void PantallaTableroBase::comodinPulsado(engine::Node* nodo) {
    const int tipo = tipoComodin(nodo);
    if (tipo < 0) return;
    Utilidades::animacionBoton(nodo);
    const Comodin& comodin = kComodines[static_cast<std::size_t>(tipo)];
    // With no question to answer, the time joker goes straight to the handler of a confirmed
    // popup. accion has to be set first, because that handler decides by it.
    if (tipo == COMODIN_TIEMPO) {
        accion = comodin.accion;
        onConfirmar();
        return;
    }
    // Checked before asking, so the player is not offered a joker that has nothing to show. The
    // steal joker passes the check, so only green or orange reach this alert.
    if (!comodinPermitido(tipo)) {
        mostrarAlerta(tipo == COMODIN_VERDE ? "comodin_no_verde" : "comodin_no_naranja", "comodin_letra_naranja_no.png",
                      "", "");
        return;
    }
    accion = comodin.accion;
    mostrarAlertaConfirmacion(comodin.pregunta, comodin.imagenPregunta, "", "");
}

// Closes the alert only when it is a joker question and tells whether it did; an alert about
// leaving, for example, stays up. The time joker is not in the list because it never asks.
bool PantallaTableroBase::cerrarPreguntaComodin(bool comoCancelada) {
    if (!hayAlertaEnPantalla()) return false;
    if (accion != "COMODIN_VERDE" && accion != "COMODIN_NARANJA" && accion != "COMODIN_ROBO") return false;
    if (comoCancelada) {
        ocultarAlerta(nullptr, RESULTADO_CANCELAR);
    } else {
        descartarAlerta();
        // Clearing accion keeps a later confirmation from applying the joker whose question has
        // just been dropped.
        accion = "";
    }
    return true;
}

// ---- the timer

void PantallaTableroBase::bajarTiempo(float /*dt*/) {
    // The answer that time has run out is ignored here; a board with turns overrides bajarTiempo
    // to act on it.
    restarSegundo();
}

void PantallaTableroBase::programarTiempo() {
    // The callback goes through the virtual bajarTiempo, so the derived board's version is the one
    // that runs every second.
    schedule([this](float dt) { bajarTiempo(dt); }, 1.0f, kClaveTiempo);
}

void PantallaTableroBase::pararPulsoTiempo() {
    if (!labelTiempo) return;
    labelTiempo->stopAllActions();
    // The beat may be cut while the label is at up to twice its size, so the scale is put back by
    // hand.
    labelTiempo->setScale(1);
}

void PantallaTableroBase::pararTiempo() {
    // Stopping this way also drops the remaining seconds, so the clock cannot go on from where it
    // was. The label keeps the last number shown.
    segundos = 0;
    unschedule(kClaveTiempo);
    pararPulsoTiempo();
}

bool PantallaTableroBase::tiempoEnMarcha() const {
    return isScheduled(kClaveTiempo);
}

// Takes one second off and returns true once none are left. It stops nothing itself: if the caller
// lets the tick go on, the count goes below zero and the answer stays true.
bool PantallaTableroBase::restarSegundo() {
    --segundos;
    if (labelTiempo) labelTiempo->setString(std::to_string(segundos));
    // Compared with exactly 10, so the beating starts once in a countdown and not on each tick
    // under it.
    if (segundos == 10 && labelTiempo) {
        auto latido = [] {
            return engine::Sequence::create({engine::DelayTime::create(0.1f), engine::ScaleTo::create(0.1f, 2),
                                             engine::ScaleTo::create(0.1f, 1), engine::DelayTime::create(0.1f),
                                             engine::ScaleTo::create(0.1f, 2), engine::ScaleTo::create(0.1f, 1),
                                             engine::DelayTime::create(0.1f)});
        };
        // One beat has seven steps of 0.1 s, so 14 of them last 9.8 s and end just before the
        // clock reaches zero.
        labelTiempo->runAction(engine::Repeat::create(latido(), 14));
        return false;
    }
    return segundos <= 0;
}

// ---- messages over the board

void PantallaTableroBase::mostrarAviso(const std::string& clave) {
    // With three rows or more the notice moves up by 150, its background going from y 500 to 650,
    // which is still over the list that spans 420 to 720.
    const float d = numPalabrasPuestas > 2 ? 150 : 0;
    engine::Sprite* fondo = engine::Sprite::create("cuadrado_info_tablero.png");
    fondo->setPosition(240, 500 + d);
    engine::Label* texto = etiqueta(Utilidades::obtenerCadenaIdioma(clave), kFuente, 40, Size(420, 200));
    texto->setPosition(240, 450 + d);
    // Picture and text get the same timing, 0.3 + 1.7 + 0.3 = 2.3 s, each with its own copy of the
    // actions. The picture is added first and so lies under the text.
    for (engine::Node* nodo : {static_cast<engine::Node*>(fondo), static_cast<engine::Node*>(texto)}) {
        nodo->setOpacity(0);
        addChild(nodo);
        // Each notice goes once it has faded out, so that none is left behind on the board.
        nodo->runAction(engine::Sequence::create({engine::FadeIn::create(0.3f), engine::DelayTime::create(1.7f),
                                                  engine::FadeOut::create(0.3f), engine::RemoveSelf::create()}));
    }
}

void PantallaTableroBase::mostrarMensajeTeclado(const std::string& clave) {
    const std::string texto = Utilidades::obtenerCadenaIdioma(clave, partida ? partida->getNombre() : "");
    // Label and background are built on the first message and reused by later ones, which only
    // change the text and show them again.
    if (!labelMensajeTeclado.get()) {
        engine::Label* label = conSombra(etiqueta(texto, kFuente, 36, Size(420, 200)));
        label->setPosition(240, 130);
        label->setOpacity(200);
        label->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::FadeTo::create(0.5f, 100), engine::FadeTo::create(0.5f, 255)})));
        // Drawn over its background, which comes after it.
        addChild(label, 1);
        labelMensajeTeclado = label;
        engine::Sprite* fondo = engine::Sprite::create("cuadrado_info.png");
        fondo->setPosition(240, 200);
        addChild(fondo);
        fondoMensajeTeclado = fondo;
    }
    labelMensajeTeclado->setString(texto);
    labelMensajeTeclado->setVisible(true);
    if (fondoMensajeTeclado) fondoMensajeTeclado->setVisible(true);
}

void PantallaTableroBase::ocultarMensajeTeclado() {
    // Hidden rather than removed, so the next message finds both nodes ready with the fading still
    // running.
    if (labelMensajeTeclado) labelMensajeTeclado->setVisible(false);
    if (fondoMensajeTeclado) fondoMensajeTeclado->setVisible(false);
}

// ---- touches

void PantallaTableroBase::ponerListenerTablero(std::function<bool(engine::Node*)> alTocar,
                                               const std::vector<engine::Node*>& extras) {
    auto* modelo = engine::EventListenerTouchOneByOne::create();
    // A touch that the callback accepts goes no further; one that is refused stays available to
    // the listeners behind.
    modelo->setSwallowTouches(true);
    modelo->onTouchBegan = [this, alTocar](engine::Touch* touch, engine::Event* event) {
        // Read at each touch and not when the listeners are added, so a popup, the loading sign or
        // an inactive board blocks every node at once, with no listener removed.
        if (hayPopup || hayCargando || !tableroActivo) return false;
        engine::Node* nodo = event ? event->getCurrentTarget() : nullptr;
        if (!dentro(touch, nodo)) return false;
        return alTocar ? alTocar(nodo) : false;
    };
    std::vector<engine::Node*> nodos;
    nodos.push_back(botonEnviar);
    nodos.insert(nodos.end(), extras.begin(), extras.end());
    nodos.insert(nodos.end(), teclas.begin(), teclas.end());
    nodos.push_back(teclaBorrar);
    nodos.insert(nodos.end(), botonesComodin.begin(), botonesComodin.end());
    auto& dispatcher = engine::EventDispatcher::getInstance();
    for (engine::Node* nodo : nodos)
        if (nodo) dispatcher.addEventListenerWithSceneGraphPriority(modelo->clone(), nodo);
}

// ---- records

std::string PantallaTableroBase::motivoPartidaNoJugable(const PartidaLive& partida) {
    // The answer is the reason to log, or an empty string when the record can be played. The first
    // failed check decides, so one reason is given even when several apply.
    if (!esPalabraDeJuego(partida.getPalabra())) return "la palabra no tiene cinco letras de la a a la z";
    if (partida.getRonda() < 1 || partida.getRonda() > 4) return "ronda fuera de 1 a 4";
    // Places count from zero and 0, the first letter, is not allowed, so the star stands on the
    // second to fifth tiles.
    if (partida.getPosComodin() < 1 || partida.getPosComodin() > 4) return "comodin fuera de 1 a 4";
    return "";
}

std::string PantallaTableroBase::motivoPartidaNoJugable(const DatosPartida& partida) {
    if (!esPalabraDeJuego(partida.palabra)) return "la palabra no tiene cinco letras de la a a la z";
    if (partida.ronda < 1 || partida.ronda > 4) return "ronda fuera de 1 a 4";
    // The round is known to be 1 to 4 here, so taking one off cannot wrap round. Round 3 gives
    // index 2 and needs at least three entries in both lists of points.
    const auto indice = static_cast<std::size_t>(partida.ronda - 1);
    if (partida.puntosPartida1.size() <= indice || partida.puntosPartida2.size() <= indice)
        return "faltan los puntos de la ronda";
    if (partida.posComodin < 1 || partida.posComodin > 4) return "comodin fuera de 1 a 4";
    // An empty list passes, as no green joker has to have been used; one place outside 1 to 4 is
    // enough to refuse the record.
    for (const engine::Value& posicion : partida.verdesComodin)
        if (posicion.asInt() < 1 || posicion.asInt() > 4) return "comodin verde fuera de 1 a 4";
    return "";
}
