#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/Alertas.h"
#include "platform/engine/base/Value.h"
#include "platform/engine/input/EventKeyboard.h"
#include "platform/engine/ui/ListView.h"

class DatosPartida;
class Partidas;
class Usuario;
struct ListenerPartidas;

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Node;
class Ref;
class Scene;
class Sprite;
class Touch;
namespace network {
class HttpClient;
class HttpResponse;
}  // namespace network
}  // namespace engine

// Where one page of the games list begins in each of the four lists.
class Pagina {
public:
    Pagina(int mias, int pendientes, int otros, int terminadas)
        : desdeMias(mias), desdePendientes(pendientes), desdeOtros(otros), desdeTerminadas(terminadas) {}
    virtual ~Pagina() = default;

    int desdeMias;
    int desdePendientes;
    int desdeOtros;
    int desdeTerminadas;
};

// The logged-in player's home: every game of the player in one paged list asked of the game
// server, the actions of each row behind their confirmations, the full-screen ads on their
// counter, the maker's other games, the games the Java side pushes, and the start of every
// real-time game: a random search (which becomes a game against the bot when nobody is found),
// a game with a chosen friend, the lookup of a friend's invitation and the rematch of a
// finished real-time game. Every other screen comes back here through createScene.
//
// The code lies in several files by concern: PantallaPrincipal.cpp (start, fixed layout, back
// key, buttons), PantallaPrincipalLista.cpp (the list and its pages),
// PantallaPrincipalAcciones.cpp (row actions and confirmations), PantallaPrincipalPublicidad.cpp
// (full-screen ads, promoted games, pushed refresh), PantallaPrincipalTiempoReal.cpp
// (matchmaking, both roles of a start) and PantallaPrincipalAuto.cpp (the bot game).
class PantallaPrincipal : public Alertas {
public:
    // The pending confirmations (accion).
    static constexpr const char* TERMINAR_PARTIDA = "TERMINAR_PARTIDA";
    static constexpr const char* ELIMINAR_PARTIDA = "ELIMINAR_PARTIDA";
    static constexpr const char* ELIMINAR_PARTIDA_ALEATORIA = "ELIMINAR_PARTIDA_ALEATORIA";
    static constexpr const char* RECHAZAR_PARTIDA = "RECHAZAR_PARTIDA";
    static constexpr const char* ELIMINAR_PARTIDAS_TERMINADAS = "ELIMINAR_PARTIDAS_TERMINADAS";
    static constexpr const char* ACEPTAR_PARTIDA = "ACEPTAR_PARTIDA";
    static constexpr const char* PARTIDA_TR = "PARTIDA_TR";

    // Games on one page; failures of the list request re-sent before the alert shows.
    static constexpr int PARTIDAS_POR_PAGINA = 30;
    static constexpr int MAX_REINTENTOS = 20;
    // The local reminder comes this long after the player's turn began (45 hours).
    static constexpr int SEGUNDOS_AVISO = 162000;
    // The bot game follows a random search after 20 seconds and up to 9 more.
    static constexpr int ESPERA_BOT_MINIMA = 20;
    static constexpr int ESPERA_BOT_VARIABLE = 10;

    // tipoPartida 0: the list only; 1: a random real-time game in the record's "idioma"; 2: a
    // real-time game with the player the record names ("nombre", "idFB", "idioma"). The record
    // is read during the start and not kept.
    static engine::Scene* createScene(int tipoPartida, Usuario* usuario);
    static PantallaPrincipal* create(int tipoPartida, Usuario* usuario);

    ~PantallaPrincipal() override;

    // ---- popup results
    void onCancel() override;
    void onCancelPartidaTR() override;
    void onConfirmar() override;
    void onAceptarComodin() override {}

    virtual bool init(int tipoPartida, Usuario* usuario);

    // ---- start and fixed layout
    // Draws the fixed layout, installs the listeners and asks for the list.
    void mostrarPantalla();
    // The back key's release.
    void alSoltarTecla(engine::EventKeyboard::KeyCode tecla);
    // The touch-began of the prototype listener and all its clones.
    bool onTouchBoton(engine::Touch* touch, engine::Event* event);

    // ---- the list and its pages
    // The list request. It has the shape of a reply callback and ignores both arguments, so
    // that other requests can hand it as theirs: any reply of theirs asks for the list again.
    void obtenerListaPartidas(engine::network::HttpClient* client = nullptr,
                              engine::network::HttpResponse* response = nullptr);
    void recibirListaPartidas(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    // Shows page `pagina`, which begins at the current starts.
    void mostrarPartidas(int pagina = 0);
    void paginaSiguiente();
    void paginaAnterior();
    // Builds the list view of one page from a record holding exactly its games.
    void mostrarPagina(Partidas* pagina);
    // Appends one game row to the list view.
    void ponerDatosPartida(int seccion, DatosPartida* partida, bool ultima);

    // ---- row actions
    // A row button, after the press feedback.
    void accionBotonFila(engine::Node* boton);
    // The list view's item-selected handler.
    void selectedPartida(engine::Ref* lista, engine::ui::ListView::EventType tipo);
    void recibirNuevaPartida(engine::network::HttpClient* client, engine::network::HttpResponse* response);

    // ---- full-screen ads, promoted games, pushed refresh
    // After a good list reply: preload, count, and either the real-time step or the ad.
    void ritmoPublicidad();
    void ponerPublicidadCompleta(engine::Node* nodo);
    void resetearPubliCompleta(engine::Node* nodo, const engine::Value& valor);
    void publicidadNoCargada(engine::Node* nodo, const engine::Value& valor);
    void dejarPulsarPartida(engine::Node* nodo);
    // The last item of every page.
    void ponerOtrosJuegos();
    bool onTouchOtroJuego(engine::Touch* touch, engine::Event* event);
    void mostrarVentanaJuegoNuevo(int i);
    bool onTouchVentanaJuego(engine::Touch* touch, engine::Event* event);
    void refrescarListaPartidas(engine::Node* nodo, const engine::Value& valor);
    // Opens an address of the game server outside the app: only http, https and market ones.
    static bool abrirDireccion(const std::string& url);

    // ---- real time
    // Makes the real-time client when there is none and binds the screen's seven slots.
    void gestionPartidasReales();
    // After a list reply (or the ad): connects, or looks for an invitation, by client state.
    void conectarPhoton();
    void listenersBuscarInvitacio();
    void listenersPartidaAleatoria(const std::string& idioma);
    void listenersPartidaAmigo(const std::string& idioma);
    // The roads: the random search, the game with a friend, the rematch of a real-time row.
    void empezarPartidaAleatoria(const std::string& idioma);
    void empezarPartidaAmigo(const std::string& nombre, const std::string& idFB, const std::string& idioma);
    void empezarRevanchaTiempoReal(DatosPartida* partida);
    // The slots.
    void onConectado(bool enLobby, bool enSala);
    void onDesconectado();
    void onUnido(int idUsuario, const char* nombre, const char* idFB);
    void onEmpezar(const char* json, int idPartida);
    void onAbandonado();
    void onAbandonadoYo();
    void onPerdidoConexion();
    void recibirPalabra(engine::network::HttpClient* client, engine::network::HttpResponse* response);

    // ---- the bot game
    void crearPartidaAuto(engine::Node* nodo);
    void recibirPalabraAuto(engine::network::HttpClient* client, engine::network::HttpResponse* response);

    // The language index of a language code: "en" 1, "nl" 2, anything else 0.
    static int indiceIdioma(const std::string& idioma);

    // ---- state (declared in the order of the screen's description)
    engine::EventListenerTouchOneByOne* listenerPrototipo = nullptr;
    engine::WeakRef<engine::ui::ListView> listaPartidas;
    std::vector<engine::Sprite*> botonesTerminar;
    std::vector<engine::Sprite*> botonesEliminar;
    std::vector<engine::Sprite*> botonesEliminarAleatoria;
    std::vector<engine::Sprite*> botonesRechazar;
    std::vector<engine::Sprite*> botonesRevancha;
    std::vector<engine::Sprite*> botonesChat;
    bool entrandoPartida = false;
    int tipoPartida = 0;
    std::string idPartidaSeleccionada;
    std::string accion;
    int reintentos = 0;
    bool dejamosPulsarPartida = false;
    int desdeMias = 0;
    int desdePendientes = 0;
    int desdeOtros = 0;
    int desdeTerminadas = 0;
    int paginaActual = 0;
    std::vector<std::unique_ptr<Pagina>> paginasVistas;
    // The current games-list record; owned (one reference) and replaced as a whole.
    Partidas* partidas = nullptr;
    engine::WeakRef<engine::Sprite> btOpciones;
    engine::WeakRef<engine::Sprite> btNuevaPartida;
    engine::WeakRef<engine::Sprite> btRefrescar;
    engine::WeakRef<engine::Sprite> btEliminarTerminadas;
    engine::WeakRef<engine::Sprite> btSiguiente;
    engine::WeakRef<engine::Sprite> btAnterior;

private:
    // Empties the starts, the page number and the recorded pages.
    void reiniciarPaginas();
    // Takes the record in place of the current one (released).
    void cambiarPartidas(Partidas* nuevas);
    // Releases the row buttons of the page shown before.
    void vaciarBotones();
    void guardarBoton(std::vector<engine::Sprite*>& vector, engine::Sprite* boton);
    static bool contiene(const std::vector<engine::Sprite*>& vector, const engine::Node* nodo);
    // A sprite with a clone of the prototype listener.
    engine::Sprite* botonConListener(engine::Node* padre, const std::string& imagen, const engine::Vec2& posicion,
                                     int z = 0);
    void ponerAvisoLocal(DatosPartida* partida);

    // The road's first request waits for the client to be in the lobby.
    enum class Peticion { Ninguna, Aleatoria, Amigo };
    // Issues the first request of a road now when the client is in the lobby; otherwise keeps
    // it for onConectado (connecting first when the client is not connected) or, while the
    // client is still in a room, for the end of its leave.
    void pedirCuandoConectado(Peticion peticion);
    void lanzarPeticionPendiente();
    // Ends the matchmaking in progress (cancelled, the other player gone, the bot game): the
    // invitation lookup is installed again and no start is awaited.
    void terminarBusqueda();
    void instalar(std::unique_ptr<ListenerPartidas> road);
    // Whether event 1 comes from the other member of the room this player created.
    bool esDelOtroJugador(const char* nombre) const;
    void contarFalloPalabra(const char* mensaje);

    // The languages and the friend of the roads.
    std::string idiomaPartida_;
    std::string nombreAmigo_;
    Peticion peticionPendiente_ = Peticion::Ninguna;
    // The matchmaking callbacks this screen installed last (taken back when it goes).
    const ListenerPartidas* listenerPartidasInstalado_ = nullptr;
    // Event 1 was sent and event 2 is awaited; the master's word request is outstanding.
    bool esperandoInicio_ = false;
    bool pidiendoPalabra_ = false;
    // The bot game's word request is outstanding (its loading indicator stays until the reply).
    bool pidiendoPalabraAuto_ = false;
    // The promoted game's popup: its store page and its buttons.
    std::string urlJuegoNuevo_;
    engine::WeakRef<engine::Sprite> btVerdeJuego_;
    engine::WeakRef<engine::Sprite> btRojoJuego_;
    bool cerrandoVentanaJuego_ = false;
};
