#pragma once

#include <string>
#include <vector>

#include "accounts/EntornoCuentas.h"
#include "lobby/PantallaPrincipal.h"
#include "support/app/Jugador.h"

namespace engine::ui {
class ListView;
}

namespace torvi_test {

// One player of a list reply, as the game server writes it.
struct Fila {
    int id;
    std::string nombre;
    std::string idFB;
};

// The opponent screens under test: a signed-in player (42, "ana") whose new games are Spanish,
// with list replies built from rows and the real-time client connected on the test's cloud
// when a test asks for it.
class EntornoRivales : public EntornoCuentas {
protected:
    static constexpr int kIdPropio = 42;

    void SetUp() override;

    // An accepted reply holding the rows under the list's name; the user search's ids come as
    // numeric texts, as its server writes them.
    static std::string lista(const char* nombre, const std::vector<Fila>& filas, bool idsDeTexto = false);
    // Real-time games offered (Constantes::tiempoReal) and the mode stored as the new-game menu
    // leaves it.
    static void modoTiempoReal(bool tiempoReal);
    // Makes the real-time client and connects it to the cloud as the player; the screen showing
    // pumps it. Returns once the client is in the lobby.
    void conectarTiempoReal();
    // Takes the real-time client off the service.
    static void desconectarTiempoReal();
    // The rooms the app asked the cloud to create, by their names.
    std::vector<std::string> salasDeLaApp() const;
    // The room the main screen made on the cloud for a game with that player, after a moment:
    // the one room the app created, of kind 2, whose lobby-listed "nombre" is the player's.
    // "" (and a failure) when there is no such room.
    std::string salaParaAmigo(const std::string& nombre);
    // Whether the main screen of that kind shows.
    static bool principalDeTipo(int tipo);
    // Answers the pending game request of that action as accepted, and lets the answer arrive.
    void partidaAceptada(const std::string& accion);
    // A player of that name connected to the cloud who looks for an invitation as the main
    // screen does (a room of kind 2 carrying its name); what it heard is in its calls.
    Jugador& buscaInvitacion(const std::string& nombre);

    // The text of every row of the list, in order (the labels of each row, joined by "|").
    static std::vector<std::string> filas(engine::ui::ListView* lista);
    // Taps row `indice` of the list (its middle, clear of the icons) and lets a frame pass.
    static void tocarFila(engine::ui::ListView* lista, long indice);

    // Answers the download of the social id's profile picture with a picture of the app's.
    void llegaFoto(const std::string& idFB);

    // The requests of that action, and the member names of a body in order.
    std::vector<FakeHttp::Request> peticiones(const std::string& accion) const {
        return FakeHttp::current().requestsWithAction(accion);
    }
    static std::vector<std::string> miembros(const std::string& cuerpo) { return FakeHttp::memberNames(cuerpo); }
    // The analytics events sent to the Java side, in order.
    std::vector<std::string> eventos() const;
};

}  // namespace torvi_test
