#pragma once

#include "accounts/FormularioCuenta.h"
#include "accounts/ListaJugadores.h"
#include "frame/Alertas.h"
#include "frame/ToquesPantalla.h"

namespace engine {
class Scene;
namespace network {
class HttpClient;
class HttpResponse;
}  // namespace network
}  // namespace engine

// The player's friends in the maker's trivia product, as the game server knows them
// ("listar_amigos_brelquist"). A tap on a friend tells that friend about this game through the
// trivia product's notice endpoint and confirms it with an alert; no game is made here and the
// player may tell more friends. A failed list request is sent again up to 21 times before its
// message shows. The back icon and the back key lead to the new-game menu.
class PantallaNuevaPartidaAmigosBrelquist : public Alertas {
public:
    // Re-sends of a failed list request before its message shows.
    static constexpr int kReenvios = 21;

    static engine::Scene* createScene();
    static PantallaNuevaPartidaAmigosBrelquist* create();
    // No screen tag: coming back to the foreground here asks the Java side for nothing.
    bool init() override;

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    // The reply of the list request.
    void recibirListaAmigosOstrelmiaNuevaPartida(engine::network::HttpClient* client,
                                                 engine::network::HttpResponse* response);
    // The end of a row's selection: the notice to that friend.
    void selectedAmigoOstrelmiaNuevaPartida(long indice);

    engine::ui::ListView* getLista() const { return lista_.lista(); }

private:
    PantallaNuevaPartidaAmigosBrelquist();
    friend class CreacionPantalla;

    void pedirLista();

    Reintentos reintentos_{kReenvios};
    ListaJugadores lista_;
    ToquesPantalla toques_;
};
