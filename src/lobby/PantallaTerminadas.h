#pragma once

#include <string>
#include <vector>

#include "frame/Alertas.h"
#include "frame/ToquesPantalla.h"
#include "platform/engine/base/Liveness.h"

class DatosPartida;
class Partidas;

namespace engine {
class Scene;
class Sprite;
namespace network {
class HttpClient;
class HttpResponse;
}  // namespace network
namespace ui {
class ListView;
}
}  // namespace engine

// The player's finished turn-based games in one list of three sections (won, lost, cancelled).
// A row opens the game's screen, whose way back then leads here; a row's delete icon deletes
// that game and the header's icon all of them on the game server, each behind a question.
// Every accepted action is followed by a fresh list. The way back is the menu, whatever is
// showing.
class PantallaTerminadas : public Alertas {
public:
    // The pending question's action.
    static constexpr const char* TERMINAR_PARTIDA = "TERMINAR_PARTIDA";
    static constexpr const char* TERMINAR_TODAS = "TERMINAR_TODAS";
    static constexpr const char* ACEPTAR_PARTIDA = "ACEPTAR_PARTIDA";
    // The list request is sent again after a failure while fewer than this many list requests
    // were sent by the screen (the reloads after an action included).
    static constexpr int MAX_PETICIONES = 7;

    // The argument is not used.
    static engine::Scene* createScene(bool valor);
    static PantallaTerminadas* create(bool valor);
    bool init(bool valor);

    void onCancel() override {}
    // Carries out the pending action: the delete of one game or of all, or the acceptance of a
    // game offered to the player; its reply, whatever it holds, brings a new list request.
    void onConfirmar() override;
    void onAceptarComodin() override {}

    // Builds the fixed parts and asks for the list.
    void mostrarPantalla();
    // Sends the list request (counted).
    void obtenerListaPartidas();
    void recibirListaPartidas(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    // Builds the list again from a list reply.
    void mostrarPartidas(Partidas* partidas);
    // Appends the row of one game (the row keeps the record).
    void ponerDatosListaJugadas(DatosPartida* partida);
    // The end of a row's selection.
    void selectedPartida(long indice);

    const std::string& getAccion() const { return accion; }
    const std::string& getIdPartidaSeleccionada() const { return idPartidaSeleccionada; }
    int getNumPeticiones() const { return numPeticiones; }

private:
    // The icons take no touch while a popup or the loading indicator is up, or once a game is
    // being opened.
    bool iconosQuietos() const;
    // A section of the list: its header, its rows, its footer.
    void ponerSeccion(const char* cabecera, const char* clave, const std::vector<DatosPartida*>& partidas);
    // Posts an action on the finished games (with the chosen game's id when asked) under the
    // loading indicator.
    void mandarAccion(const char* accionServidor, bool conIdPartida);
    void preguntar(const char* accionPendiente, const char* texto, const char* imagen, const char* titulo1);

    engine::WeakRef<engine::ui::ListView> listaPartidas;
    // The rows' delete icons, made again with every list.
    ToquesPantalla toquesFilas;
    bool entrandoPartida = false;
    std::string idPartidaSeleccionada;
    std::string accion;
    engine::Sprite* btVolver = nullptr;
    engine::Sprite* btEliminarTerminadas = nullptr;
    int numPeticiones = 0;
};
