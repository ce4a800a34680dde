/*
 * Shows the finished games in sections and lets the player open or delete them. init runs
 * mostrarPantalla, which builds the fixed parts and sends the first list request; a good reply
 * goes through recibirListaPartidas to mostrarPartidas, which builds the list from nothing. For an
 * action, the touch stores its choice in accion and, for a single game, in idPartidaSeleccionada;
 * preguntar opens the question, onConfirmar reads the choice back, and mandarAccion posts it and
 * then asks for the list again.
 */
#include "lobby/PantallaTerminadas.h"

#include <vector>

#include "accounts/PantallaMenu.h"
#include "core/bridge/JavaBridge.h"
#include "core/config/Constantes.h"
#include "core/net/ExcepcionTexto.h"
#include "core/net/HacerPeticion.h"
#include "core/records/DatosPartida.h"
#include "core/records/Partidas.h"
#include "core/store/BDLocal.h"
#include "core/util/PublicidadAdmob.h"
#include "core/util/Sonidos.h"
#include "core/util/Utilidades.h"
#include "frame/AvatarJugador.h"
#include "frame/CabeceraPantalla.h"
#include "frame/CreacionPantalla.h"
#include "frame/EtiquetasPopup.h"
#include "frame/ListaPantalla.h"
#include "frame/TeclaAtras.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ListView.h"
#include "play/rounds/PantallaPartida.h"

using engine::Color4B;
using engine::Size;
using engine::Vec2;

namespace {

const Color4B kColorRonda(181, 117, 75, 255);
const Color4B kColorPuntos(94, 180, 0, 255);

void irAlMenu() {
    engine::Director::getInstance().replaceScene(PantallaMenu::createScene());
}

// Adds up the points of one side; an empty vector gives 0.
int suma(const engine::ValueVector& puntos) {
    int total = 0;
    for (const engine::Value& valor : puntos) total += valor.asInt();
    return total;
}

// Every language other than "es" and "nl" gets the English flag, an empty one too.
std::string bandera(const std::string& idioma) {
    if (idioma == "es") return "bandera_es_p.png";
    if (idioma == "nl") return "bandera_nl_p.png";
    return "bandera_en_p.png";
}

}  // namespace

engine::Scene* PantallaTerminadas::createScene(bool valor) {
    return CreacionPantalla::escena(create(valor));
}

PantallaTerminadas* PantallaTerminadas::create(bool valor) {
    return CreacionPantalla::crear<PantallaTerminadas>(valor);
}

bool PantallaTerminadas::init(bool) {
    PantallaBase::init();
    mostrarPantalla();
    return true;
}

void PantallaTerminadas::mostrarPantalla() {
    visibleSize = engine::Director::getInstance().getVisibleSize();
    PublicidadAdmob::ponerPublicidadBanner();
    PublicidadAdmob::bajarPublicidadBanner();
    // The state is reset before the first request goes out, so that the count of requests starts
    // at 0 for this screen.
    entrandoPartida = false;
    numPeticiones = 0;
    accion.clear();

    CabeceraPantalla::fondo(this);
    // No caption key is given, since the title is the image drawn next.
    CabeceraPantalla::banda(this, nullptr);
    EtiquetasPopup::imagen(this, "cabecera_texto.png", Vec2(240, 762));
    btVolver = CabeceraPantalla::volver(this, Vec2(40, 765));
    btEliminarTerminadas = EtiquetasPopup::imagen(this, "ico_basura.png", Vec2(440, 765));

    ToquesPantalla iconos([this] { return iconosQuietos(); });
    // The screen is left for the menu at once, also from under a popup or the loading indicator.
    TeclaAtras::instalar(this, TeclaAtras::Modo::SALIR_SIEMPRE, irAlMenu, [](engine::EventKeyboard::KeyCode tecla) {
        engine::log("up k %d c %d ", static_cast<int>(tecla),
                    static_cast<int>(engine::EventKeyboard::KeyCode::KEY_BACK));
    });
    iconos.anadir(btVolver, irAlMenu);
    iconos.anadir(btEliminarTerminadas, [this] {
        // mostrarPartidas hides the icon when there is no game but its touch stays registered, so
        // the handler itself has to turn the touch away.
        if (!btEliminarTerminadas->isVisible()) return;
        // No game id is stored here, because onConfirmar sends this action without one.
        preguntar(TERMINAR_TODAS, "desea_eliminar_todas_partidas_terminadas", "alerta_borrar_partida.png", "");
    });

    obtenerListaPartidas();
}

bool PantallaTerminadas::iconosQuietos() const {
    return hayPopup || hayCargando || entrandoPartida;
}

void PantallaTerminadas::obtenerListaPartidas() {
    ++numPeticiones;
    mostrarCargando();
    Partidas peticion;
    peticion.agregarTexto("nombre", BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO).c_str());
    peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    peticion.setAccion(Constantes::ACCION_LISTAR_PARTIDAS_TERMINADAS);
    HacerPeticion::peticion(peticion.serialize(), engine::bindAlive(this, [this](auto* client, auto* response) {
                                recibirListaPartidas(client, response);
                            }));
}

void PantallaTerminadas::recibirListaPartidas(engine::network::HttpClient*, engine::network::HttpResponse* response) {
    // Taken down before the reply is read, since a retry puts up the indicator again.
    ocultarCargando();
    Partidas respuesta;
    try {
        Utilidades::recibirDatos(response, &respuesta, true);
    } catch (const ExcepcionTexto&) {
        // The list shown before stays.
        if (numPeticiones < MAX_PETICIONES) {
            // Sent again at once. If every request fails, the first failure finds the counter at 1
            // and the seventh at 7, so six retries go out before the message is shown. A good
            // reply does not reset the counter: after seven requests in all, a single failure goes
            // straight to the message.
            obtenerListaPartidas();
        } else {
            mostrarAlerta(respuesta.getMensaje(), "", "", "");
        }
        return;
    }
    mostrarPartidas(&respuesta);
}

void PantallaTerminadas::mostrarPartidas(Partidas* partidas) {
    // The pending choice belonged to the old rows, which are about to go.
    idPartidaSeleccionada.clear();
    accion.clear();
    ListaPantalla::quitar(listaPartidas.get());
    // The delete icons of the new rows get a prototype of their own.
    toquesFilas = ToquesPantalla([this] { return iconosQuietos(); });
    listaPartidas =
        ListaPantalla::crear(this, Size(480, 610), Vec2(0, 90), [this](long indice) { selectedPartida(indice); });

    int idPropio = BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO);
    std::vector<DatosPartida*> ganadas, perdidas, canceladas;
    int n = partidas->countListaJugadasTerminadas();
    for (int i = 0; i < n; ++i) {
        // Each record comes with a reference that this method gives back in the last loop, after
        // the rows have taken their own. Releasing it earlier could destroy a record before its
        // row holds it.
        DatosPartida* partida = partidas->getDatosListas(partidas->getJugadaTerminadas(i));
        // The own id is tested first because it would also pass the test for 1 or more. For player
        // 7, a winner of 7 is a won game, 12 a lost one, and 0 or a negative number a cancelled
        // one.
        if (partida->ganador == idPropio) {
            ganadas.push_back(partida);
        } else if (partida->ganador >= 1) {
            perdidas.push_back(partida);
        } else {
            canceladas.push_back(partida);
        }
    }
    // The won and lost sections stand whenever there is a game, the cancelled one only with rows.
    if (n >= 1) {
        ponerSeccion("cabecera_azul.png", "partidas_ganadas", ganadas);
        ponerSeccion("cabecera_rojo.png", "partidas_perdidas", perdidas);
    }
    // Set with each list, so the icon goes away once the last game is deleted and comes back when
    // there are games again.
    btEliminarTerminadas->setVisible(n >= 1);
    if (!canceladas.empty()) ponerSeccion("cabecera_gris.png", "canceladas", canceladas);

    // The rows hold the records now.
    for (auto* lista : {&ganadas, &perdidas, &canceladas})
        for (DatosPartida* partida : *lista) partida->release();
}

// Header and footer are items of the same list and take up indexes of their own. With two won
// games the header is item 0, the games are 1 and 2, the footer is 3 and the header of the lost
// games is 4. That is why selectedPartida looks for the record on the item and does not compute it
// from the index.
void PantallaTerminadas::ponerSeccion(const char* cabecera, const char* clave,
                                      const std::vector<DatosPartida*>& partidas) {
    engine::ui::ListView* lista = listaPartidas.get();
    engine::ui::Button* titulo = ListaPantalla::fila(cabecera);
    EtiquetasPopup::poner(
        titulo, EtiquetasPopup::textoConSombra(Utilidades::obtenerCadenaIdioma(clave), EtiquetasPopup::FUENTE, 30),
        Vec2(240, 25));
    lista->pushBackCustomItem(titulo);
    for (DatosPartida* partida : partidas) ponerDatosListaJugadas(partida);
    lista->pushBackCustomItem(ListaPantalla::fila("pie.png"));
}

void PantallaTerminadas::ponerDatosListaJugadas(DatosPartida* partida) {
    engine::ui::ListView* lista = listaPartidas.get();
    if (!lista || !partida) return;
    engine::ui::Button* fila = ListaPantalla::fila("sec_listado.png");
    // The mark travels on the record, which is what selectedPartida later passes to the game's
    // screen.
    partida->volverTerminadas = true;
    fila->setUserObject(partida);
    // A copy of the id, captured by the delete callback so that it does not depend on the record.
    const std::string id = partida->idPartida;
    engine::log("pone user data %s - %s", id.c_str(), id.c_str());

    engine::Sprite* borrar = EtiquetasPopup::imagen(fila, "bt_cancel.png", Vec2(440, 75));
    toquesFilas.anadir(
        borrar,
        [this, id] {
            // Stored before the question opens, because onConfirmar takes no arguments and finds
            // the game only through this field.
            idPartidaSeleccionada = id;
            preguntar(TERMINAR_PARTIDA, "desea_eliminar_partida", "alerta_borrar_partida.png", "");
        },
        lista);
    AvatarJugador::poner(fila, partida->fbContrincante, partida->nombreContrincante, Vec2(60, 55),
                         "fondo_avatar_fb_listado");
    ListaPantalla::texto(fila, partida->nombreContrincante, 26, Size(300, 50), Vec2(290, 65));
    EtiquetasPopup::imagen(fila, bandera(partida->idioma), Vec2(120, 73));
    // Rounds up to 3 are shown as they are and later ones as 4: round 2 gives "R: 2", round 6
    // gives "R: 4".
    std::string ronda = "R: " + std::to_string(partida->ronda <= 3 ? partida->ronda : 4);
    ListaPantalla::texto(fila, ronda, 26, Size(100, 50), Vec2(340, 65), kColorRonda, engine::TextHAlignment::RIGHT);
    // Totals over the whole game: 10 and 20 against 15 and 5 read "30 - 20".
    std::string puntos =
        std::to_string(suma(partida->puntosPartida1)) + " - " + std::to_string(suma(partida->puntosPartida2));
    ListaPantalla::texto(fila, puntos, 22, Size(300, 60), Vec2(260, 12), kColorPuntos);
    ListaPantalla::texto(fila, Utilidades::ponerFecha(partida->dias, partida->horas, partida->minutos), 16,
                         Size(200, 40), Vec2(385, 20));
    lista->pushBackCustomItem(fila);
}

void PantallaTerminadas::selectedPartida(long indice) {
    // Row selections come from the list and not through ToquesPantalla, so iconosQuietos is not
    // asked and its conditions are tested here, entrandoPartida further down.
    if (hayPopup || hayCargando) return;
    engine::ui::ListView* lista = listaPartidas.get();
    engine::ui::Widget* item = lista ? lista->getItem(indice) : nullptr;
    // A list that is gone, a missing item and an item without a game record all end as null here.
    auto* partida = item ? dynamic_cast<DatosPartida*>(item->getUserObject()) : nullptr;
    // Headers and footers carry no record.
    if (!partida) return;
    engine::log("id partida %s", partida->idPartida.c_str());
    if (partida->idPartida.empty() || entrandoPartida) return;

    Sonidos::sonarItemListaTocado();
    engine::ValueMap parametros;
    parametros["idPartida"] = engine::Value(partida->idPartida);
    // Sent before the state of the game is looked at, so it goes out for an offered game too, even
    // if the player then declines it.
    JavaBridge::send("quitarNotificacionesPartida", engine::Value(parametros));
    // -1 opens the game at once and 2 first asks whether to accept it; with other values the tap
    // ends after the sound and the message above.
    if (partida->tipoPendiente == -1) {
        // Set before the scene is replaced, so that a second tap in the meantime does not open a
        // game again.
        entrandoPartida = true;
        engine::log("datos->volverTerminadas %d", partida->volverTerminadas ? 1 : 0);
        engine::Director::getInstance().replaceScene(PantallaPartida::createScene(partida));
    } else if (partida->tipoPendiente == 2) {
        idPartidaSeleccionada = partida->idPartida;
        preguntar(ACEPTAR_PARTIDA, "desea_jugar_con", "alerta_nueva_partida.png", partida->nombreContrincante.c_str());
    }
}

void PantallaTerminadas::preguntar(const char* accionPendiente, const char* texto, const char* imagen,
                                   const char* titulo1) {
    // Overwrites whatever an earlier question left: onCancel does not clear accion, so it has to
    // be set before each popup.
    accion = accionPendiente;
    mostrarAlertaConfirmacion(texto, imagen, titulo1, "");
}

void PantallaTerminadas::onConfirmar() {
    // The constants are compared by content. An empty accion matches none of them, and then
    // nothing is sent.
    if (accion == TERMINAR_PARTIDA) {
        mandarAccion(Constantes::ACCION_ELIMINAR_PARTIDA, true);
    } else if (accion == TERMINAR_TODAS) {
        mandarAccion(Constantes::ACCION_ELIMINAR_PARTIDAS_TERMINADAS, false);
    } else if (accion == ACEPTAR_PARTIDA) {
        // A game offered to the player is accepted as on the main screen.
        mandarAccion(Constantes::ACCION_ACEPTAR_PARTIDA, true);
    }
}

void PantallaTerminadas::mandarAccion(const char* accionServidor, bool conIdPartida) {
    mostrarCargando();
    Partidas peticion;
    peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    // For the actions on a single game the id must have been stored by the touch that opened the
    // question.
    if (conIdPartida) peticion.setIdPartida(idPartidaSeleccionada.c_str());
    peticion.setAccion(accionServidor);
    // The reply is not read: whatever happened, the next list shows the server's state.
    HacerPeticion::peticion(peticion.serialize(),
                            engine::bindAlive(this, [this](auto*, auto*) { obtenerListaPartidas(); }));
}
