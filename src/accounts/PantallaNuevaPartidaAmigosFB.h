#pragma once

#include "accounts/EleccionRival.h"
#include "accounts/ListaJugadores.h"
#include "frame/Alertas.h"
#include "frame/ToquesPantalla.h"
#include "platform/engine/base/Value.h"

namespace engine {
class Node;
class Scene;
namespace network {
class HttpClient;
class HttpResponse;
}  // namespace network
}  // namespace engine

// The player's social-network friends as the Java side reports them ("amigosFB"), and a new
// game with the friend tapped: turn-based ("partida_con_usuario_fb", without the loading
// indicator), or in real time once the game server has told who the friend is in the game
// ("partida_nombrefb"), through the main screen. Without a stored social id the social login
// runs first, and its success opens this screen anew. The back icon and the back key lead to
// the new-game menu; the touch and selection handlers read neither the popup nor the loading
// flag, but a tap is ignored while a request it started is in flight.
class PantallaNuevaPartidaAmigosFB : public Alertas {
public:
    static constexpr const char* GRUPO = "AmigosSelectors";

    static engine::Scene* createScene();
    static PantallaNuevaPartidaAmigosFB* create();
    ~PantallaNuevaPartidaAmigosFB() override;
    // No screen tag: coming back to the foreground here asks the Java side for nothing.
    bool init() override;

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    // Logs in first without a stored social id; otherwise asks the Java side for the friends.
    void mostrarAlertaAmigosFBNuevaPartida();
    // The Java side's answer: a map with "amigos", or null when there is no usable login.
    void recibirListaAmigosFBNuevaPartida(engine::Node* nodo, const engine::Value& valor);
    // The end of a row's selection.
    void selectedAmigoFBNuevaPartida(long indice);
    // The reply of the friend's lookup of the real-time road.
    void recibirNombreFB(engine::network::HttpClient* client, engine::network::HttpResponse* response);

    engine::ui::ListView* getLista() const { return lista_.lista(); }

private:
    PantallaNuevaPartidaAmigosFB();
    friend class CreacionPantalla;

    void mostrarAmigos(const engine::ValueVector& amigos);

    ListaJugadores lista_;
    EleccionRival rival_;
    ToquesPantalla toques_;
};
