/*
 * Shows one player's totals in two steps. Opening the screen draws the header and icons, puts up
 * the loading notice and sends the request; the reply handler later takes the notice down and
 * draws either the rows of figures or the reply's message. The id given at creation is kept for
 * the life of the screen, because it selects both whose totals are asked for and where the way
 * back leads. The back key and the back icon end in the same method.
 */
#include "lobby/PantallaAjustesEstadisticas.h"

#include <string>

#include "accounts/PantallaMenu.h"
#include "accounts/PantallaNuevaPartidaAmigos.h"
#include "core/config/Constantes.h"
#include "core/net/ExcepcionTexto.h"
#include "core/net/HacerPeticion.h"
#include "core/records/Estadis.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "frame/CabeceraPantalla.h"
#include "frame/CompartirCaptura.h"
#include "frame/CreacionPantalla.h"
#include "frame/EtiquetasPopup.h"
#include "frame/TeclaAtras.h"
#include "frame/ToquesPantalla.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Liveness.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

using engine::Color4B;
using engine::Size;
using engine::Vec2;

namespace {

// The friends list, opened so that its own way back is the new-game menu.
constexpr bool kListaDeAmigos = true;
constexpr int kVolverANuevaPartida = 0;

// Each text gets a box of the same 300 by 100, so the alignment alone decides the edge on which
// the rows line up, however long a translation or a number is.
void ponerTexto(engine::Node* pantalla, const std::string& texto, float tamano, engine::TextHAlignment alineacion,
                const Vec2& posicion) {
    EtiquetasPopup::poner(pantalla,
                          EtiquetasPopup::texto(texto, EtiquetasPopup::FUENTE, tamano, Size(300, 100), Color4B::BLACK,
                                                alineacion, engine::TextVAlignment::TOP),
                          posicion);
}

}  // namespace

engine::Scene* PantallaAjustesEstadisticas::createScene(int idUsuario) {
    return CreacionPantalla::escena(create(idUsuario));
}

PantallaAjustesEstadisticas* PantallaAjustesEstadisticas::create(int idUsuario) {
    return CreacionPantalla::crear<PantallaAjustesEstadisticas>(idUsuario);
}

// Multiplying before dividing matters in whole numbers: 2 of 3 gives 200 / 3 = 66, while 2 / 3
// first would give 0. Since both shares are truncated, 66 and 33 need not add up to 100. A player
// without games takes the "0" branch and so avoids a division by zero.
std::string PantallaAjustesEstadisticas::porcentaje(long long parte, long long total) {
    return total > 0 ? std::to_string(parte * 100 / total) : "0";
}

bool PantallaAjustesEstadisticas::init(int id) {
    // Stored before anything else, since the request below and volver() both read the member.
    idUsuario = id;
    visibleSize = engine::Director::getInstance().getVisibleSize();
    TeclaAtras::instalar(this, TeclaAtras::Modo::ESPERAR_POPUP, [this] { volver(); });

    CabeceraPantalla::fondo(this);
    CabeceraPantalla::banda(this, "estadisticas");
    btVolver = CabeceraPantalla::volver(this);
    engine::Sprite* btCompartir = EtiquetasPopup::imagen(this, "bt_share.png", Vec2(440, 762));
    // The share icon does not wait for popups; the back icon does.
    ToquesPantalla().anadir(btCompartir, [this] { compartir(); });

    mostrarCargando();
    Estadis peticion;
    peticion.setIdUsuario(idUsuario);
    peticion.setAccion(Constantes::ACCION_OBTENER_ESTADIS);
    // The answer comes later, perhaps after the player has gone back, and the lambda holds a bare
    // `this`. That is why it is handed over through bindAlive together with the screen.
    HacerPeticion::peticion(peticion.serialize(), engine::bindAlive(this, [this](auto* client, auto* response) {
                                recibirEstadisticas(client, response);
                            }));

    // The condition captures the screen, not the two flags, so it gives their values at the time
    // it is called rather than those of this moment.
    ToquesPantalla([this] { return hayPopup || hayCargando; }).anadir(btVolver, [this] {
        Utilidades::animacionBoton(btVolver);
        volver();
    });
    return true;
}

void PantallaAjustesEstadisticas::recibirEstadisticas(engine::network::HttpClient*,
                                                      engine::network::HttpResponse* response) {
    // Done before the reply is looked at, so that the error path and the drawing path both leave
    // without the loading notice.
    ocultarCargando();
    Estadis respuesta;
    try {
        // A failure arrives as ExcepcionTexto. The record is declared outside the try because the
        // handler still needs it for the message to show.
        Utilidades::recibirDatos(response, &respuesta, true);
    } catch (const ExcepcionTexto&) {
        mostrarAlerta(respuesta.getMensaje(), "caution_ico.png", "", "");
        return;
    }

    EtiquetasPopup::imagen(this, "estadisticas.png", Vec2(240, 540));
    long long ganadas = respuesta.getInt("partidasGanadas");
    long long perdidas = respuesta.getInt("partidasPerdidas");
    // The reply's won and lost games are added up here, and the sum serves as the first row and as
    // the base of both shares. With 30 won and 10 lost the screen shows 40 played, 75 and 25.
    long long jugadas = ganadas + perdidas;
    struct Fila {
        float y;
        const char* clave;
        float tamanoClave;
        long long valor;
    };
    const Fila filas[] = {
        {645, "partidas_jugadas", 24, jugadas},          {580, "partidas_ganadas", 24, ganadas},
        {515, "partidas_perdidas", 24, perdidas},        {450, "paneles_resueltos", 22, respuesta.getInt("palabras")},
        {385, "puntos", 24, respuesta.getInt("puntos")},
    };
    for (const Fila& fila : filas) {
        ponerTexto(this, Utilidades::obtenerCadenaIdioma(fila.clave), fila.tamanoClave, engine::TextHAlignment::RIGHT,
                   Vec2(50, fila.y));
        ponerTexto(this, std::to_string(fila.valor), 24, engine::TextHAlignment::LEFT, Vec2(440, fila.y));
    }
    // The shares are placed apart from the table, each 36 above its row: 616 for the won games at
    // 580, 551 for the lost ones at 515. Moving a row in the table means moving its share too.
    EtiquetasPopup::poner(this,
                          engine::Label::createWithSystemFont(porcentaje(ganadas, jugadas), EtiquetasPopup::FUENTE, 28),
                          Vec2(415, 616));
    EtiquetasPopup::poner(
        this, engine::Label::createWithSystemFont(porcentaje(perdidas, jugadas), EtiquetasPopup::FUENTE, 28),
        Vec2(415, 551));
}

void PantallaAjustesEstadisticas::volver() {
    // The stored id is read when the player leaves, not when the screen opens.
    engine::Scene* destino = idUsuario == BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO)
                                 ? PantallaMenu::createScene()
                                 : PantallaNuevaPartidaAmigos::createScene(kListaDeAmigos, kVolverANuevaPartida);
    engine::Director::getInstance().replaceScene(destino);
}

void PantallaAjustesEstadisticas::compartir() {
    CompartirCaptura::compartir(this, Vec2(240, 195), 2);
}
