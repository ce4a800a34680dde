// The main screen's games list: the request, the reply, the pages of at most 30 games taken
// from the four lists in a fixed order, and one row per game by its state.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <functional>

#include "core/bridge/JavaBridge.h"
#include "core/config/Constantes.h"
#include "core/json/LectorJson.h"
#include "core/net/ExcepcionTexto.h"
#include "core/net/HacerPeticion.h"
#include "core/records/DatosPartida.h"
#include "core/records/Partidas.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "frame/AvatarJugador.h"
#include "frame/EtiquetasPopup.h"
#include "frame/ListaPantalla.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Liveness.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/input/EventListenerTouchOneByOne.h"
#include "platform/engine/ui/Button.h"

using engine::Color4B;
using engine::Size;
using engine::TextHAlignment;
using engine::Vec2;

namespace {

// Fetches the player's games and shows them page by page. A good reply replaces the record in
// partidas; mostrarPartidas copies up to one page of it into a temporary record, and mostrarPagina
// rebuilds the list view from that copy, calling ponerDatosPartida for each game. The four desde
// counters are the shared position: building a page moves them past its games, so afterwards they
// mark the start of the next one. paginasVistas remembers where each page began, which is what
// makes going back possible.
constexpr const char* kGrupoRefrescar = "RefrescarSelector";
const Color4B kNegro(0, 0, 0, 255);
const Color4B kGris(80, 80, 80, 255);
const Color4B kMarron(181, 117, 75, 255);
const Color4B kRojo(255, 0, 0, 255);
const Color4B kVerde(94, 180, 0, 255);

// The four lists of a games-list record, in the order the pages take them.
struct Seccion {
    int numero;
    const char* lista;
    const char* cabecera;
    const char* titulo;
};
// The order must match the desdes array in mostrarPartidas, which is indexed in parallel. numero
// is what ponerDatosPartida receives as seccion and tests to choose buttons and colours, so rows
// may not be renumbered on their own.
constexpr Seccion kSecciones[] = {
    {1, "listaJugadasMias", "cabecera_azul.png", "te_toca_jugar"},
    {2, "listaJugadasPendientes", "cabecera_gris.png", "pentientes_confirmar"},
    {3, "listaJugadasOtro", "cabecera_naranja.png", "le_toca_jugar"},
    {4, "listaJugadasTerminadas", "cabecera_rojo.png", "terminadas"},
};

std::string textoJson(const rapidjson::Value& valor) {
    rapidjson::StringBuffer salida;
    rapidjson::Writer<rapidjson::StringBuffer> escritor(salida);
    valor.Accept(escritor);
    return salida.GetString();
}

// Counts the whole record handed in; the paging code passes the full list here, not one page.
int totalPartidas(const Partidas& partidas) {
    return partidas.countListaJugadasMias() + partidas.countListaJugadasPendientes() +
           partidas.countListaJugadasOtro() + partidas.countListaJugadasTerminadas();
}

// Adds up the points of the rounds; a game without rounds gives 0.
int sumaPuntos(const engine::ValueVector& puntos) {
    int suma = 0;
    for (const engine::Value& valor : puntos) suma += valor.asInt();
    return suma;
}

// List items are buttons used as backgrounds. The zero zoom scale keeps a whole row from growing
// while it is pressed.
engine::ui::Button* elementoLista(const std::string& imagen) {
    engine::ui::Button* elemento = engine::ui::Button::create(imagen);
    elemento->setZoomScale(0);
    return elemento;
}

}  // namespace

// ---- request and reply

void PantallaPrincipal::obtenerListaPartidas(engine::network::HttpClient*, engine::network::HttpResponse*) {
    mostrarCargando();
    JavaBridge::send("quitarNotificaciones");
    Partidas peticion;
    peticion.agregarTexto("nombre", BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO).c_str());
    peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    peticion.setAccion(Constantes::ACCION_DATOS_PRINCIPAL);
    HacerPeticion::peticion(peticion.serialize(), engine::bindAlive(this, [this](auto* client, auto* response) {
                                recibirListaPartidas(client, response);
                            }));
}

void PantallaPrincipal::recibirListaPartidas(engine::network::HttpClient*, engine::network::HttpResponse* response) {
    // Set on failure too, so rows left from an earlier page can be touched again.
    dejamosPulsarPartida = true;
    ocultarCargando();
    reiniciarPaginas();
    // The new record is installed before the reply is read into it. If reading fails it stays in
    // place, and the alert below takes its message from it.
    cambiarPartidas(new Partidas());
    try {
        Utilidades::recibirDatos(response, partidas, true);
        reintentos = 0;
        mostrarPartidas();
        ritmoPublicidad();
    } catch (const ExcepcionTexto&) {
        // The count before this failure decides. Values 0 to 19 send the request again, which
        // makes 20 retries; the 21st failure in a row finds 20 and shows the alert. A good reply
        // sets the count back to 0.
        const int fallos = reintentos;
        reintentos = fallos + 1;
        if (fallos < MAX_REINTENTOS) {
            obtenerListaPartidas();
        } else {
            mostrarAlerta(partidas->getMensaje(), "", "", "");
        }
    }
    JavaBridge::send("askNotificationPermission");
}

// ---- pages

void PantallaPrincipal::mostrarPartidas(int pagina) {
    engine::log("desdeMias %d", desdeMias);
    engine::log("desdePendientes %d", desdePendientes);
    engine::log("desdeOtros %d", desdeOtros);
    engine::log("desdeTerminadas %d", desdeTerminadas);
    Constantes::tiempoReal = partidas && partidas->getTiempoReal() != 0;
    // A page is recorded the first time it is shown. Page 1 is added when one page is recorded;
    // after going back to page 0 and forward again the size is already 2, so nothing is added
    // twice and the index stays equal to the page number.
    if (pagina == static_cast<int>(paginasVistas.size()))
        paginasVistas.push_back(std::make_unique<Pagina>(desdeMias, desdePendientes, desdeOtros, desdeTerminadas));

    Partidas deLaPagina;
    rapidjson::Document& documento = deLaPagina.getDocumento();
    documento.SetObject();
    int cuantosPagina = 0;
    // Pointers to the members, so that the loop moves the screen's own starts and not copies.
    int* desdes[] = {&desdeMias, &desdePendientes, &desdeOtros, &desdeTerminadas};
    for (int s = 0; s < 4; ++s) {
        const Seccion& seccion = kSecciones[s];
        int& desde = *desdes[s];
        const int total = partidas ? LectorJson::contar(partidas->getDocumento(), seccion.lista) : 0;
        if (seccion.numero == 3)
            engine::log("desdeOtros %d partidas->countListaJugadasOtro() %d cuantosPagina %d", desde, total,
                        cuantosPagina);
        rapidjson::Value juegos(rapidjson::kArrayType);
        // Fills the page list by list until it has 30 games. With 12, 5, 20 and 8 games, page 0
        // takes 12, 5 and 13 and leaves the starts at 12, 5, 13, 0; page 1 takes the other 7 and
        // the 8 finished ones and ends at 12, 5, 20, 8.
        while (desde < total && cuantosPagina < PARTIDAS_POR_PAGINA) {
            const rapidjson::Value* juego = LectorJson::elemento(partidas->getDocumento(), seccion.lista, desde);
            // The game is copied with the page's allocator, since a JSON value must not depend on
            // the memory of another document. A missing element becomes an empty object, which
            // keeps the counts in step.
            juegos.PushBack(LectorJson::copiar(juego ? *juego : LectorJson::objetoVacio(), deLaPagina.getAllocator()),
                            deLaPagina.getAllocator());
            ++desde;
            ++cuantosPagina;
        }
        // The key is referenced, not copied, which works because the names in kSecciones are
        // literals that outlive the document. A list with no games on this page is still added, as
        // an empty array.
        documento.AddMember(rapidjson::StringRef(seccion.lista), juegos, deLaPagina.getAllocator());
    }
    // The page record dies when this method returns, so mostrarPagina may not keep the pointer.
    mostrarPagina(&deLaPagina);
}

void PantallaPrincipal::paginaSiguiente() {
    engine::log("desdeMias %d desdePendientes %d desdeOtros %d desdeTerminadas %d", desdeMias, desdePendientes,
                desdeOtros, desdeTerminadas);
    // Each start equals the number of games already taken from its list, so their sum is the
    // number of games shown up to the end of this page.
    const int vistas = desdeMias + desdePendientes + desdeOtros + desdeTerminadas;
    const int total = partidas ? totalPartidas(*partidas) : 0;
    if (vistas < total) {
        mostrarPartidas(paginaActual + 1);
        // Raised after the page is built, so during the step from page 0 to 1 mostrarPagina still
        // sees 0 and hides the previous-page button. The last line of this method shows it again
        // and therefore has to come after.
        ++paginaActual;
    }
    // Read again after the new page moved the starts: when the sum reaches the total this was the
    // last page. mostrarPagina has just made the button visible, so hiding it must follow.
    if (desdeMias + desdePendientes + desdeOtros + desdeTerminadas == total) {
        if (auto* siguiente = btSiguiente.get()) siguiente->setVisible(false);
    }
    if (auto* anterior = btAnterior.get()) anterior->setVisible(true);
}

void PantallaPrincipal::paginaAnterior() {
    engine::log("paginas %d", paginaActual);
    if (paginaActual > 0) {
        // Lowered before the page is built, so that mostrarPagina hides the previous-page button
        // on reaching page 0.
        --paginaActual;
        const Pagina& pagina = *paginasVistas[static_cast<std::size_t>(paginaActual)];
        // The starts now lie past the page being left and cannot be counted back, so they are
        // taken from the record of the target page. In the example of 12, 5, 20 and 8 games, going
        // back from page 1 sets all four to 0, and building page 0 moves them to 12, 5, 13, 0
        // again.
        desdeMias = pagina.desdeMias;
        desdePendientes = pagina.desdePendientes;
        desdeOtros = pagina.desdeOtros;
        desdeTerminadas = pagina.desdeTerminadas;
        mostrarPartidas(paginaActual);
    }
    if (auto* siguiente = btSiguiente.get()) siguiente->setVisible(true);
}

void PantallaPrincipal::mostrarPagina(Partidas* pagina) {
    mostrarAlertaActualizar(partidas ? partidas->getActualAnd() : 0);
    engine::log("mostrarPagina partidas %s", textoJson(pagina->getDocumento()).c_str());
    engine::log("mias %d", pagina->countListaJugadasMias());
    engine::log("pendientes %d", pagina->countListaJugadasPendientes());
    engine::log("otro %d", pagina->countListaJugadasOtro());
    engine::log("terminadas %d", pagina->countListaJugadasTerminadas());
    // The selected game and the pending question belong to the rows about to go, so neither may
    // survive into the new page.
    idPartidaSeleccionada = "";
    accion = "";

    ListaPantalla::quitar(listaPartidas.get());
    // The row buttons of the page that went are let go of.
    vaciarBotones();

    engine::ui::ListView* lista = engine::ui::ListView::create();
    lista->setDirection(engine::ui::ListView::Direction::VERTICAL);
    lista->setBackGroundImage("fondo_lista.png");
    lista->setBackGroundImageScale9Enabled(true);
    engine::Sprite* siguiente = btSiguiente.get();
    engine::Sprite* anterior = btAnterior.get();
    // Decided by the whole list, not by this page: up to 30 games fit on one page, so the list
    // takes the full height and both page buttons go. From 31 on it gives up 55 units of height,
    // and a short last page keeps that layout.
    if (!partidas || totalPartidas(*partidas) < PARTIDAS_POR_PAGINA + 1) {
        lista->setContentSize(Size(480, 620));
        if (siguiente) siguiente->setVisible(false);
        if (anterior) anterior->setVisible(false);
    } else {
        lista->setContentSize(Size(480, 565));
        if (siguiente) siguiente->setVisible(true);
        // Hidden on page 0 and otherwise left as it is; paginaSiguiente is what shows it.
        if (anterior && paginaActual == 0) anterior->setVisible(false);
    }
    lista->setPosition(Vec2(0, 90));
    lista->addEventListener(
        [this](engine::Ref* emisor, engine::ui::ListView::EventType tipo) { selectedPartida(emisor, tipo); });
    addChild(lista);
    // Must be set before the rows are built, because ponerDatosPartida appends to the list through
    // this member.
    listaPartidas = lista;

    // Made before the first botonConListener call, which clones it. Swallowing keeps a touch on a
    // small button from also selecting the row beneath it.
    auto* prototipo = engine::EventListenerTouchOneByOne::create();
    prototipo->setSwallowTouches(true);
    prototipo->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBoton(touch, event); };
    engine::assignRetained(listenerPrototipo, prototipo);

    engine::ui::Button* primero = elementoLista("sec_listado_trans.png");
    btNuevaPartida = botonConListener(primero, "bt_empezar_partida.png", Vec2(240, 50));
    EtiquetasPopup::poner(
        primero,
        EtiquetasPopup::textoConSombra(Utilidades::obtenerCadenaIdioma("nueva_partida"), EtiquetasPopup::FUENTE, 36),
        Vec2(240, 48));
    lista->pushBackCustomItem(primero);

    for (const Seccion& seccion : kSecciones) {
        const int cuantas = LectorJson::contar(pagina->getDocumento(), seccion.lista);
        // A list without games on this page gets no header either.
        if (cuantas == 0) continue;
        engine::ui::Button* cabecera = elementoLista(seccion.cabecera);
        EtiquetasPopup::poner(
            cabecera,
            EtiquetasPopup::textoConSombra(Utilidades::obtenerCadenaIdioma(seccion.titulo), EtiquetasPopup::FUENTE, 30),
            Vec2(240, 30));
        // The button that deletes all finished games sits in the header of section 4, so it is
        // made anew on pages that show finished games.
        if (seccion.numero == 4)
            btEliminarTerminadas = botonConListener(cabecera, "ico_eliminar_todas_partidas.png", Vec2(440, 30));
        lista->pushBackCustomItem(cabecera);

        DatosPartida* ultima = nullptr;
        for (int i = 0; i < cuantas; ++i) {
            const rapidjson::Value* juego = LectorJson::elemento(pagina->getDocumento(), seccion.lista, i);
            // The loop owns the reference it gets here and gives it back at the end of the turn;
            // the row keeps the game as its user object.
            DatosPartida* partida = pagina->getDatosListas(juego ? *juego : LectorJson::objetoVacio());
            if (seccion.numero == 3) engine::log("coge id otro %d de %d", i, cuantas);
            ponerDatosPartida(seccion.numero, partida, i == cuantas - 1);
            if (seccion.numero == 1 && i == cuantas - 1) {
                ultima = partida;
                // Needs a reference of its own, because the loop releases the game before the
                // reminder is computed. The reminder is taken from the last game of section 1 on
                // this page.
                ultima->retain();
            }
            partida->release();
        }
        if (ultima) {
            ponerAvisoLocal(ultima);
            ultima->release();
        }
    }

    ponerOtrosJuegos();

    // The pushed refresh reaches this screen; the entry is made again at every page, and only
    // this screen's earlier entry goes, so that one answer runs one handler.
    JavaBridge::removeSelectorsInGroup(kGrupoRefrescar, this);
    JavaBridge::addSelector(
        kGrupoRefrescar, "RefrescarSelector",
        [this](engine::Node* nodo, const engine::Value& valor) { refrescarListaPartidas(nodo, valor); }, this);

    if (!BDLocal::getBoolForKey(BDLocal::BD_LOCAL_AYUDA_MOSTRADA)) mostrarAlertaAyudaComoJugar();
}

void PantallaPrincipal::ponerAvisoLocal(DatosPartida* partida) {
    engine::log("CALCULO DE TIEMPO: dias %d horas %d minutos %d", partida->dias, partida->horas, partida->minutos);
    // Days, hours and minutes are parts of one elapsed time, subtracted from the 45 hours. After 1
    // day, 2 hours and 30 minutes, 95400 seconds have passed and 162000 - 95400 = 66600 remain.
    const int tiempo = SEGUNDOS_AVISO - partida->horas * 3600 - partida->dias * 86400 - partida->minutos * 60;
    engine::log("tiempo restante aviso: %d", tiempo);
    JavaBridge::send("notificacionLocal", engine::Value(engine::ValueMap{{"tiempo", engine::Value(tiempo)}}));
}

// ---- one row

void PantallaPrincipal::ponerDatosPartida(int seccion, DatosPartida* partida, bool ultima) {
    engine::ui::Button* fila = elementoLista("sec_listado.png");
    // selectedPartida gets the game back from the row through this object.
    fila->setUserObject(partida);
    engine::log("pone user data %s - %s", partida->idPartida.c_str(), partida->idPartida.c_str());
    if (ultima) EtiquetasPopup::imagen(fila, "pie.png", Vec2(240, -6));

    // Each row has one cancel button with the same picture; the vector it is filed in below is
    // what tells accionBotonFila which question to ask and which action to send.
    engine::Sprite* cancelar = botonConListener(fila, "bt_cancel.png", Vec2(440, 75));
    cancelar->setUserData(partida->idPartida);
    // Tested before the section: a game still waiting for an opponent is deleted as a random one,
    // whichever list it came in.
    if (partida->tipoPendiente == 0) {
        guardarBoton(botonesEliminarAleatoria, cancelar);
    } else if (seccion == 2) {
        guardarBoton(botonesRechazar, cancelar);
    } else if (seccion == 4) {
        guardarBoton(botonesEliminar, cancelar);
        engine::Sprite* revancha = botonConListener(fila, "bt_rejugar.png", Vec2(440, 28));
        // accionBotonFila needs both: the opponent's id for a turn-based rematch, and the game
        // itself to tell a real-time one and restart it.
        revancha->setTag(partida->idContrincante);
        revancha->setUserObject(partida);
        guardarBoton(botonesRevancha, revancha);
    } else {
        guardarBoton(botonesTerminar, cancelar);
    }

    // The chat button uses the same place as the rematch button. They cannot meet, since that one
    // belongs to section 4 and this one to sections 1 and 3.
    if (!BDLocal::getBoolForKey(BDLocal::BD_LOCAL_OCULTAR_CHAT) && (seccion == 1 || seccion == 3)) {
        engine::Sprite* chat =
            botonConListener(fila, partida->chat == 1 ? "bt_chat_on.png" : "bt_chat_off.png", Vec2(440, 28));
        chat->setTag(partida->idContrincante);
        guardarBoton(botonesChat, chat);
    }

    const Vec2 sitioAvatar(60, 55);
    if (seccion == 2) {
        EtiquetasPopup::imagen(fila, "letra_grande_esperar.png", sitioAvatar);
    } else {
        AvatarJugador::poner(fila, partida->fbContrincante, partida->nombreContrincante, sitioAvatar,
                             "fondo_avatar_fb_listado");
    }

    engine::Label* nombre =
        EtiquetasPopup::poner(fila,
                              EtiquetasPopup::texto(partida->nombreContrincante, EtiquetasPopup::FUENTE, 26,
                                                    Size(300, 50), kNegro, TextHAlignment::LEFT),
                              Vec2(290, 65));
    // Any code other than "es" and "nl" gets the English flag.
    const char* bandera = partida->idioma == "es"   ? "bandera_es_p.png"
                          : partida->idioma == "nl" ? "bandera_nl_p.png"
                                                    : "bandera_en_p.png";
    EtiquetasPopup::imagen(fila, bandera, Vec2(120, 73));

    // A pending game shows what it is waiting for in place of the bare name; round and points
    // appear in the default case alone.
    switch (partida->tipoPendiente) {
        case 2:
            nombre->setString(Utilidades::obtenerCadenaIdioma("confirma_partida") + " " + partida->nombreContrincante);
            break;
        case 1:
            nombre->setString(Utilidades::obtenerCadenaIdioma("esperando_confirmacion") + " " +
                              partida->nombreContrincante);
            nombre->setPositionY(60);
            break;
        case 0:
            nombre->setString(Utilidades::obtenerCadenaIdioma("esperando_contrincante"));
            break;
        default: {
            // The round shown stops at 4: round 3 reads "R: 3", while 4 and anything above read
            // "R: 4".
            const int ronda = partida->ronda > 3 ? 4 : partida->ronda;
            EtiquetasPopup::poner(fila,
                                  EtiquetasPopup::texto("R: " + std::to_string(ronda), EtiquetasPopup::FUENTE, 26,
                                                        Size(100, 50), kMarron, TextHAlignment::RIGHT),
                                  Vec2(340, 65));
            const int mios = sumaPuntos(partida->puntosPartida1);
            const int suyos = sumaPuntos(partida->puntosPartida2);
            // Red follows the recorded winner, not the totals: the game must be finished and have
            // a winner other than this player. Otherwise equal totals are grey and the rest green,
            // so a running game at 40 - 60 is green.
            const bool perdida = seccion == 4 && partida->ganador > 0 &&
                                 partida->ganador != BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO);
            const Color4B color = perdida ? kRojo : (mios == suyos ? kGris : kVerde);
            EtiquetasPopup::poner(
                fila,
                EtiquetasPopup::texto(std::to_string(mios) + " - " + std::to_string(suyos), EtiquetasPopup::FUENTE, 22,
                                      Size(300, 60), color, TextHAlignment::LEFT),
                Vec2(260, 12));
            break;
        }
    }

    EtiquetasPopup::poner(fila,
                          EtiquetasPopup::texto(Utilidades::ponerFecha(partida->dias, partida->horas, partida->minutos),
                                                EtiquetasPopup::FUENTE, 16, Size(200, 40), kGris, TextHAlignment::LEFT),
                          Vec2(385, 20));
    // Rows appear in the order of the calls, so the header of a section has to be in the list
    // before its first game.
    if (engine::ui::ListView* lista = listaPartidas.get()) lista->pushBackCustomItem(fila);
}
