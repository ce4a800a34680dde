/*
 * Draws one of the top lists, picked by a kind number. init sends the request under the loading
 * indicator, and recibirRanking draws everything but the background once a good reply has come.
 * The kind is stored in tipo before the request is built, because the action, the title, the
 * caption of the value column and the format of each value are all looked up from it in one table.
 * The reply itself is local to recibirRanking, so the drawn widgets are all that stays of it.
 */
#include "lobby/PantallaRanking.h"

#include "core/config/Constantes.h"
#include "core/net/ExcepcionTexto.h"
#include "core/net/HacerPeticion.h"
#include "core/records/DatosRanking.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "frame/CabeceraPantalla.h"
#include "frame/CompartirCaptura.h"
#include "frame/CreacionPantalla.h"
#include "frame/EtiquetasPopup.h"
#include "frame/ListaPantalla.h"
#include "frame/TeclaAtras.h"
#include "frame/ToquesPantalla.h"
#include "lobby/PantallaMenuRanking.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Liveness.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ListView.h"

using engine::Color4B;
using engine::Size;
using engine::Vec2;

namespace {

// What sets one kind of list apart from the others; porcentaje alone decides whether textoValor
// adds the percent sign.
struct Tipo {
    const char* clave;
    const char* accion;
    const char* claveValor;
    bool porcentaje;
};

// Indexed by kind minus one, so the order has to follow the TIPO_ constants: TIPO_PANELES is 3 and
// reads kTipos[2], the "top_paneles" entry.
const Tipo kTipos[] = {
    {"top_ganadas", Constantes::ACCION_OBTENER_ESTADIS_TOP_GANADAS, "partidas_ganadas", false},
    {"top_puntos", Constantes::ACCION_OBTENER_ESTADIS_TOP_PUNTOS, "puntos", false},
    {"top_paneles", Constantes::ACCION_OBTENER_ESTADIS_TOP_PANELES, "paneles", false},
    {"top_porcentaje", Constantes::ACCION_OBTENER_ESTADIS_TOP_PORCENTAJE, "porcentaje_partidas", true},
};

// Kinds start at 1 and the table at 0: kind 4 gives kTipos[3], while 0 or 5 gives kTipos[0]
// instead of reading outside the table. A new entry needs the upper limit raised as well.
const Tipo& tipoDe(int tipo) {
    return tipo >= 1 && tipo <= 4 ? kTipos[tipo - 1] : kTipos[0];
}

const Color4B kNaranja(255, 127, 0, 255);

// "%s:  %s" (two blanks) of a caption key and a number.
std::string lineaResumen(const char* clave, int numero) {
    return Utilidades::obtenerCadenaIdioma(clave) + ":  " + Utilidades::formatearNumero(numero);
}

void irAlMenu() {
    engine::Director::getInstance().replaceScene(PantallaMenuRanking::createScene());
}

}  // namespace

const char* PantallaRanking::clave(int tipo) {
    return tipoDe(tipo).clave;
}

const char* PantallaRanking::accion(int tipo) {
    return tipoDe(tipo).accion;
}

const char* PantallaRanking::claveValor(int tipo) {
    return tipoDe(tipo).claveValor;
}

std::string PantallaRanking::textoValor(int tipo, int valor) {
    std::string texto = Utilidades::formatearNumero(valor);
    // The sign depends on the kind and not on the value: 75 reads "75 %" in kind 4 and "75" in the
    // others.
    return tipoDe(tipo).porcentaje ? texto + " %" : texto;
}

engine::Scene* PantallaRanking::createScene(int tipo) {
    return CreacionPantalla::escena(create(tipo));
}

PantallaRanking* PantallaRanking::create(int tipo) {
    return CreacionPantalla::crear<PantallaRanking>(tipo);
}

bool PantallaRanking::init(int tipoLista) {
    // Kept for recibirRanking, which runs long after this call. A kind out of range is stored
    // unchanged: the table lookups read it as the first kind, and the comparisons with TIPO_
    // constants simply do not match.
    tipo = tipoLista;
    visibleSize = engine::Director::getInstance().getVisibleSize();
    TeclaAtras::instalar(this, TeclaAtras::Modo::CERRAR_POPUP, irAlMenu);
    CabeceraPantalla::fondo(this);

    mostrarCargando();
    DatosRanking peticion;
    peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    peticion.setAccion(accion(tipo));
    // The reply arrives later, when the player may already have gone back to the menu, so the
    // callback that captures this is tied to the life of the screen.
    HacerPeticion::peticion(peticion.serialize(), engine::bindAlive(this, [this](auto* client, auto* response) {
                                recibirRanking(client, response);
                            }));
    return true;
}

void PantallaRanking::recibirRanking(engine::network::HttpClient*, engine::network::HttpResponse* response) {
    ocultarCargando();
    // Declared outside the try because the handler below still reads the message from it.
    DatosRanking respuesta;
    try {
        Utilidades::recibirDatos(response, &respuesta, true);
    } catch (const ExcepcionTexto&) {
        // Only the background stays; the back key still leads to the ranking menu.
        mostrarAlerta(respuesta.getMensaje(), "", "", "");
        return;
    }

    // The header, with the share button; these touches do not wait for popups.
    CabeceraPantalla::banda(this, clave(tipo), 26);
    CabeceraPantalla::pie(this, CabeceraPantalla::Y_PIE_SUPERIOR, true);
    CabeceraPantalla::pie(this, 60);
    ToquesPantalla toques;
    toques.anadir(CabeceraPantalla::volver(this), irAlMenu);
    toques.anadir(EtiquetasPopup::imagen(this, "bt_share.png", Vec2(440, 762)), [this] { compartir(); });

    // The player's place: an unranked player (0) reads as the last one.
    EtiquetasPopup::imagen(this, "sec_listados.png", Vec2(240, 590))->setScaleY(3);
    EtiquetasPopup::imagen(this, "ranking_posicion.png", Vec2(240, 635))->setScale(2);
    int posicion = respuesta.getPosicionUsuario();
    // With a position of 0 and 850 ranked players, both summary lines show 850.
    if (posicion == 0) posicion = respuesta.getTotalUsu();
    EtiquetasPopup::poner(
        this,
        EtiquetasPopup::texto(lineaResumen("ranking_tu_posicion_es", posicion), EtiquetasPopup::FUENTE, 28,
                              Size(350, 60), kNaranja, engine::TextHAlignment::LEFT),
        Vec2(310, 645));
    EtiquetasPopup::poner(this,
                          EtiquetasPopup::texto(lineaResumen("ranking_total_usuarios", respuesta.getTotalUsu()),
                                                EtiquetasPopup::FUENTE, 24, Size(), Color4B::BLACK),
                          Vec2(270, 610));
    EtiquetasPopup::imagen(this, "ranking_barra.png", Vec2(240, 550))->setScale(2);
    ListaPantalla::texto(this, Utilidades::obtenerCadenaIdioma("usuario"), 28, Size(300, 60), Vec2(200, 540));
    // The caption of the percentage kind starts from x 370 and the others from 420, on the same
    // height as the player caption.
    ListaPantalla::texto(this, Utilidades::obtenerCadenaIdioma(claveValor(tipo)), 28, Size(200, 60),
                         Vec2(tipo == TIPO_PORCENTAJE ? 370 : 420, 540));

    // The empty callback means that selecting a row leads nowhere.
    engine::ui::ListView* lista = ListaPantalla::crear(this, Size(480, 455), Vec2(0, 70), {}, true);
    float xValor = tipo == TIPO_PUNTOS ? 400 : 440;
    // The rank is the index plus one, so the order of the reply is the ranking and equal values
    // still get different numbers. The value comes from getNumPartidasGanadas for every kind,
    // points and percentages included; only textoValor tells them apart. An empty reply leaves the
    // captions without rows.
    for (int i = 0; i < respuesta.countListaNombres(); ++i) {
        engine::ui::Button* fila = ListaPantalla::fila(ListaPantalla::FILA, true);
        ListaPantalla::texto(fila, std::to_string(i + 1), 28, Size(60, 60), Vec2(55, 25));
        ListaPantalla::texto(fila, " " + respuesta.getNombre(i), 28, Size(300, 60), Vec2(220, 25));
        ListaPantalla::texto(fila, textoValor(tipo, respuesta.getNumPartidasGanadas(i)), 28, Size(200, 60),
                             Vec2(xValor, 25), kNaranja);
        lista->pushBackCustomItem(fila);
    }
}

// Reached from the share button, which exists only after a good reply, so the list has been drawn
// by the time it is captured.
void PantallaRanking::compartir() {
    CompartirCaptura::compartir(this, Vec2(240, 40), 1);
}
